// The software triangles: two triangles of a see-through quad meet without
// a seam (no pixel drawn twice or missed), a clipped drawing gives the same
// pixels as an unclipped one, and nonsense coordinates draw nothing.
#include "platform/render/SoftRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int kSide = 96;
constexpr uint32_t kBlack = 0xFF000000u;
struct Vec2f {
  float x, y;
};

struct Canvas {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(kSide * kSide, kBlack);
  PixelTarget target() { return {pixels.data(), kSide, kSide, kSide}; }
};

// Half-covering white, premultiplied: every covered pixel comes out the same grey.
Tint HalfWhite() {
  Tint t;
  for (uint32_t& f : t.factor) f = 128;
  return t;
}

// A quad of two triangles around `centre`, turned by `degrees`. Centred on
// a pixel's centre and square to the screen, its corners and diagonal pass
// exactly through pixel centres.
void Quad(Canvas& c, float degrees, const ClipBox& clip, const PixelImage* texture = nullptr,
          Vec2f centre = {48.3f, 47.6f}) {
  const float r = degrees * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
  auto at = [&](float x, float y, float u, float v) {
    return RasterVertex{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs, u, v};
  };
  const RasterVertex a = at(-30, -20, 0, 0), b = at(30, -20, 1, 0), d = at(30, 20, 1, 1), e = at(-30, 20, 0, 1);
  const RasterVertex first[3] = {a, b, d}, second[3] = {a, d, e};
  SoftRaster::Triangle(c.target(), clip, texture, first, HalfWhite());
  SoftRaster::Triangle(c.target(), clip, texture, second, HalfWhite());
}

TEST(SoftRasterTest, TheTwoHalvesOfAQuadMeetWithoutASeam) {
  for (float degrees : {0.f, 17.f, 45.f, 90.f, 133.f, 201.5f}) {
    for (Vec2f centre : {Vec2f{48.3f, 47.6f}, Vec2f{48.5f, 47.5f}}) {
      Canvas c;
      Quad(c, degrees, {0, 0, kSide, kSide}, nullptr, centre);
      int grey = 0, other = 0;
      for (uint32_t p : c.pixels) {
        if (p == kBlack) continue;
        (p == 0xFF808080u || p == 0xFF7F7F7Fu ? grey : other) += 1;
      }
      EXPECT_EQ(other, 0) << degrees << " degrees: pixels drawn twice show brighter";
      EXPECT_NEAR(grey, 60 * 40, 60 * 40 / 20) << degrees << " degrees: about the quad's area";
    }
  }
}

TEST(SoftRasterTest, ClippedPiecesAddUpToTheWholeDrawing) {
  std::vector<uint32_t> texels(16 * 16);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  const PixelImage texture{texels.data(), 16, 16, 16, true, false};
  for (float degrees : {0.f, 30.f, 77.f}) {
    Canvas whole, pieces;
    Quad(whole, degrees, {0, 0, kSide, kSide}, &texture);
    for (int y = 0; y < kSide; y += 13)
      for (int x = 0; x < kSide; x += 29) Quad(pieces, degrees, {x, y, x + 29, y + 13}, &texture);
    EXPECT_EQ(whole.pixels, pieces.pixels) << degrees << " degrees";
  }
}

TEST(SoftRasterTest, NonsenseCoordinatesDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  std::vector<uint32_t> texel(1, 0xFFFFFFFFu);
  const PixelImage texture{texel.data(), 1, 1, 1, false, false};
  const RasterVertex cases[][3] = {
      {{nan, 0, 0, 0}, {50, 0, 1, 0}, {50, 50, 1, 1}},
      {{-inf, 0, 0, 0}, {inf, 0, 1, 0}, {0, inf, 1, 1}},
      {{10, 10, 0, 0}, {60, 10, 1e30f, 0}, {10, 60, 0, 1}},  // texture coordinates out of all proportion
      {{10, 10, 0, 0}, {60, 10, 1, 0}, {35, 10, 0, 1}},      // no area
  };
  for (const auto& tri : cases) {
    Canvas c;
    SoftRaster::Triangle(c.target(), {0, 0, kSide, kSide}, &texture, tri, Tint{});
    EXPECT_EQ(c.pixels, Canvas{}.pixels);
  }
}

}  // namespace
