#include "platform/graphics/DefaultParticleTexture.h"

#include <cmath>
#include <vector>

#include "platform/core/Math.h"

namespace {

std::shared_ptr<Texture> MakeDot() {
  constexpr int kSide = 64;
  std::vector<uint8_t> rgba(kSide * kSide * 4, 255);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Solid in the middle, fading to nothing at the rim.
      const float a = Clamp01((1 - r) / 0.6f);
      rgba[size_t(y * kSide + x) * 4 + 3] = uint8_t(a * a * (3 - 2 * a) * 255);
    }
  }
  return Texture::FromPixels("soft dot", kSide, kSide, std::move(rgba));
}

}  // namespace

std::shared_ptr<Texture> DefaultParticleTexture() {
  // Immutable once made, so it needs no reset between tests.
  static const std::shared_ptr<Texture> dot = MakeDot();
  return dot;
}
