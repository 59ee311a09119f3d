// The software rasteriser on the play scene's heaviest layers, into a
// 1280x720 target: the light rays behind the spinner (mostly see-through,
// tinted, turned), the spinner itself (mostly solid, turned) and the tiled
// twinkles (a small picture repeated over the whole screen), and the
// spinner's blurred copy at top speed; each without
// (/0) and with (/1) the map of where the art has ink. Pixels a second is
// the figure to watch; a windowed play frame draws about two million.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/graphics/Texture.h"
#include "platform/render/ArtRasteriser.h"
#include "platform/render/soft/SoftRaster.h"
#include "platform/render/soft/SoftTextures.h"
#include "platform/render/soft/TexelMaps.h"
#include "platform/render/TextureCache.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Art {
  std::vector<uint32_t> pixels;
  InkMap ink;
  PixelImage image;
};

// The art as the window keeps it: straight colours, in the window's channel order.
// The ink map is left out when `inked` is false, to show what it saves.
// `smearDegrees` above 0: its turned-fast copy, as a spinning skin is drawn.
Art Rasterised(const char* name, int bucket, bool inked, int smearDegrees = 0) {
  Art art;
  RasterJob job = TextureCache::JobFor(Texture::ArtFile(name), 512, 512, bucket);
  job.smearDegrees = smearDegrees;
  RasterResult result = ArtRasteriser::Rasterise(job);
  if (!result.surface) return art;
  SDL_Surface* s = result.surface.get();
  art.pixels.resize(size_t(s->w) * size_t(s->h));
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    std::copy(row, row + s->w, art.pixels.begin() + long(y) * s->w);
  }
  art.image = {art.pixels.data(), s->w, s->w, s->h, true, false};
  art.ink = MapInk(art.image);
  if (inked && art.ink.clearShare >= SoftTextures::kWorthLooking) art.image.ink = &art.ink;
  return art;
}

// A screen to draw on, filled with a dark blue as the scenes' backgrounds are.
struct Screen {
  Screen() = default;
  Screen(const Screen&) = delete;  // the target points into the pixels
  std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(kWidth) * kHeight, 0xFF203040u);
  PixelTarget target{pixels.data(), kWidth, kWidth, kHeight};
  ClipBox clip{0, 0, kWidth, kHeight};
};

// A square of `side` pixels about the screen's centre, turned by `degrees`.
void TurnedSquare(float side, float degrees, RasterVertex first[3], RasterVertex second[3]) {
  const float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
  RasterVertex corner[4];
  const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    const float x = (u[i] - 0.5f) * side, y = (v[i] - 0.5f) * side;
    corner[i] = {kWidth / 2.f + x * c - y * s, kHeight / 2.f + x * s + y * c, u[i], v[i]};
  }
  first[0] = corner[0], first[1] = corner[1], first[2] = corner[2];
  second[0] = corner[0], second[1] = corner[2], second[2] = corner[3];
}

void DrawTurned(benchmark::State& state, const char* name, int bucket, float side, Tint tint, int smearDegrees = 0) {
  const Art art = Rasterised(name, bucket, state.range(0) != 0, smearDegrees);
  if (art.pixels.empty()) return state.SkipWithError("art not found");
  Screen screen;
  float degrees = 0;
  for (auto _ : state) {
    RasterVertex first[3], second[3];
    TurnedSquare(side, degrees += 0.25f, first, second);
    SoftRaster::Triangle(screen.target, screen.clip, &art.image, first, tint);
    SoftRaster::Triangle(screen.target, screen.clip, &art.image, second, tint);
    benchmark::ClobberMemory();
  }
  const double covered = std::min<double>(side * side, double(kWidth) * kHeight);
  state.counters["pixels/s"] = benchmark::Counter(covered * double(state.iterations()), benchmark::Counter::kIsRate);
}

Tint Tinted(float r, float g, float b, float a) {
  Tint t;
  const uint32_t alpha = uint32_t(std::lround(a * 256));
  t.factor[2] = uint32_t(std::lround(r * float(alpha))), t.factor[1] = uint32_t(std::lround(g * float(alpha)));
  t.factor[0] = uint32_t(std::lround(b * float(alpha))), t.factor[3] = alpha;
  return t;
}

void BM_TurnedLightRays(benchmark::State& state) { DrawTurned(state, "glow_rays", 768, 860, Tinted(0.7f, 0.85f, 1, 0.45f)); }
BENCHMARK(BM_TurnedLightRays)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TurnedSpinner(benchmark::State& state) { DrawTurned(state, "spinner_01", 512, 560, Tint{}); }
BENCHMARK(BM_TurnedSpinner)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// At top speed the skin's turned-fast copy is drawn instead, from half as many texels.
void BM_TurnedSpinnerBlurred(benchmark::State& state) { DrawTurned(state, "spinner_01", 384, 560, Tint{}, 90); }
BENCHMARK(BM_TurnedSpinnerBlurred)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The play scene's background: a 2048-pixel picture larger than the screen, unturned.
void BM_Background(benchmark::State& state) {
  const Art art = Rasterised("bg_play", 2048, state.range(0) != 0);
  if (art.pixels.empty()) return state.SkipWithError("art not found");
  Screen screen;
  for (auto _ : state) {
    RasterVertex first[3], second[3];
    TurnedSquare(1600, 0, first, second);
    SoftRaster::Triangle(screen.target, screen.clip, &art.image, first, Tint{});
    SoftRaster::Triangle(screen.target, screen.clip, &art.image, second, Tint{});
    benchmark::ClobberMemory();
  }
  state.counters["pixels/s"] =
      benchmark::Counter(double(kWidth) * kHeight * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Background)->Arg(0)->Unit(benchmark::kMillisecond);

// 11x11 tiles of 128 pixels over the screen, faint, as the play scene's twinkles.
void BM_TiledTwinkles(benchmark::State& state) {
  const Art art = Rasterised("spark", 128, state.range(0) != 0);
  if (art.pixels.empty()) return state.SkipWithError("art not found");
  Screen screen;
  const Tint tint = Tinted(1, 1, 1, 0.14f);
  for (auto _ : state) {
    for (int ty = 0; ty < 6; ++ty)
      for (int tx = 0; tx < 11; ++tx) {
        const float x = float(tx * 128 - 37), y = float(ty * 128 - 21);
        const RasterVertex a{x, y, 0, 0}, b{x + 128, y, 1, 0}, c{x + 128, y + 128, 1, 1}, d{x, y + 128, 0, 1};
        const RasterVertex first[3] = {a, b, c}, second[3] = {a, c, d};
        SoftRaster::Triangle(screen.target, screen.clip, &art.image, first, tint);
        SoftRaster::Triangle(screen.target, screen.clip, &art.image, second, tint);
      }
    benchmark::ClobberMemory();
  }
  state.counters["pixels/s"] =
      benchmark::Counter(double(kWidth) * kHeight * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TiledTwinkles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
