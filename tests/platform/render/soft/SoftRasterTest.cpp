// The software triangles: two triangles of a see-through quad meet without
// a seam (no pixel drawn twice or missed), a clipped drawing gives the same
// pixels as an unclipped one, passing over the clear parts of a picture
// changes no pixel, four pixels at a time give what two at a time give, a
// parallelogram drawn in one go covers what its two halves cover, and
// nonsense coordinates draw nothing.
#include "platform/render/soft/SoftRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/render/soft/TexelMaps.h"
#include "platform/render/soft/WideSpan.h"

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

// Mostly clear, as light rays are: slanted lines of ink a few texels wide,
// one lone texel, one texel with colour bits but no alpha, and
// a solid corner touching the edge.
std::vector<uint32_t> SparseTexels(int side) {
  std::vector<uint32_t> t(size_t(side) * side, 0);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const bool line = (x + 2 * y) % 97 < 3;
      const bool corner = x > side - 9 && y > side - 7;
      if (line || corner) t[size_t(y) * side + x] = 0x80000000u | uint32_t((x * 7919 + y * 104729) & 0x7F7F7F);
    }
  t[size_t(side / 3) * side + side / 2] = 0xFFFFFFFFu;
  t[size_t(side / 2) * side + side / 5] = 0x00FFFFFFu;
  return t;
}

TEST(SoftRasterTest, PassingOverClearTexelsChangesNoPixel) {
  constexpr int kTexels = 96;
  const std::vector<uint32_t> texels = SparseTexels(kTexels);
  const InkMap ink = MapInk({texels.data(), kTexels, kTexels, kTexels, true, false});
  ASSERT_GT(ink.clearShare, 0.2f) << "the picture must have clear blocks to pass over";
  // Every block is near ink exactly when it or a neighbour holds a texel that is not clear.
  auto inked = [&](int bx, int by) {
    for (int y = by * InkMap::kBlock; y < std::min(kTexels, (by + 1) * InkMap::kBlock); ++y)
      for (int x = bx * InkMap::kBlock; x < std::min(kTexels, (bx + 1) * InkMap::kBlock); ++x)
        if (texels[size_t(y) * kTexels + size_t(x)] != 0) return true;
    return false;
  };
  const int blocks = kTexels / InkMap::kBlock;
  for (int by = 0; by < blocks; ++by)
    for (int bx = 0; bx < blocks; ++bx) {
      bool near = false;
      for (int ny = std::max(0, by - 1); ny <= std::min(blocks - 1, by + 1); ++ny)
        for (int nx = std::max(0, bx - 1); nx <= std::min(blocks - 1, bx + 1); ++nx) near = near || inked(nx, ny);
      EXPECT_EQ(ink.NearInk(bx * InkMap::kBlock, by * InkMap::kBlock), near) << "block " << bx << "," << by;
    }
  struct Case {
    float degrees, scale;  // scale: the quad's size against the 60x40 of Quad
  };
  for (const Case c : {Case{0, 1}, Case{17, 1}, Case{45, 1.5f}, Case{90, 0.5f}, Case{133, 2.5f}, Case{250, 0.3f}}) {
    PixelImage plain{texels.data(), kTexels, kTexels, kTexels, true, false};
    PixelImage inked = plain, checked = plain;
    inked.ink = &ink;
    checked.someClear = true;  // clear fours looked for without the map
    for (const ClipBox clip : {ClipBox{0, 0, kSide, kSide}, ClipBox{11, 7, 70, 51}}) {
      Canvas without, with, looked;
      const float r = c.degrees * 3.14159265f / 180, cs = std::cos(r) * c.scale, sn = std::sin(r) * c.scale;
      auto at = [&](float x, float y, float u, float v) {
        return RasterVertex{48.3f + x * cs - y * sn, 47.6f + x * sn + y * cs, u, v};
      };
      const RasterVertex a = at(-30, -20, 0, 0), b = at(30, -20, 1, 0), d = at(30, 20, 1, 1), e = at(-30, 20, 0, 1);
      const RasterVertex first[3] = {a, b, d}, second[3] = {a, d, e};
      for (auto [canvas, image] : {std::pair{&without, &plain}, std::pair{&with, &inked}, std::pair{&looked, &checked}}) {
        SoftRaster::Triangle(canvas->target(), clip, image, first, HalfWhite());
        SoftRaster::Triangle(canvas->target(), clip, image, second, HalfWhite());
      }
      EXPECT_EQ(with.pixels, without.pixels) << c.degrees << " degrees, scale " << c.scale;
      EXPECT_EQ(looked.pixels, without.pixels) << c.degrees << " degrees, scale " << c.scale << ", without the map";
    }
  }
}

TEST(SoftRasterTest, FourPixelsAtATimeGiveExactlyWhatTwoAtATimeGive) {
  if (!WideSpan::Enabled()) GTEST_SKIP() << "this processor draws two at a time only";
  constexpr int kTexels = 96;
  std::vector<uint32_t> dense(size_t(kTexels) * kTexels);
  // Opaque here and there, and wholly in the top third (where fours of pixels come out opaque).
  for (size_t i = 0; i < dense.size(); ++i)
    dense[i] = uint32_t(i * 2654435761u) | (i % 7 == 0 || i < size_t(kTexels) * 32 ? 0xFF000000u : 0);
  const std::vector<uint32_t> sparse = SparseTexels(kTexels);
  const InkMap ink = MapInk({sparse.data(), kTexels, kTexels, kTexels, true, false});
  Tint tinted;
  tinted.factor[0] = 200, tinted.factor[1] = 77, tinted.factor[2] = 140, tinted.factor[3] = 180;
  for (int kind = 0; kind < 16; ++kind) {
    const bool straight = kind & 1, white = kind & 2, swap = kind & 4, isSparse = kind & 8;
    PixelImage image{(isSparse ? sparse : dense).data(), kTexels, kTexels, kTexels, straight, swap};
    if (isSparse) image.ink = &ink;
    for (const float degrees : {0.f, 23.f, 90.f, 161.f}) {
      for (const float scale : {0.4f, 1.f, 2.5f}) {
        Canvas narrow, wide;
        for (auto [canvas, on] : {std::pair{&narrow, false}, std::pair{&wide, true}}) {
          WideSpan::SetEnabled(on);
          const float r = degrees * 3.14159265f / 180, cs = std::cos(r) * scale, sn = std::sin(r) * scale;
          auto at = [&](float x, float y, float u, float v) {
            return RasterVertex{48.3f + x * cs - y * sn, 47.6f + x * sn + y * cs, u, v};
          };
          const RasterVertex a = at(-30, -20, 0, 0), b = at(30, -20, 1, 0), d = at(30, 20, 1, 1), e = at(-30, 20, 0, 1);
          const RasterVertex first[3] = {a, b, d}, second[3] = {a, d, e};
          SoftRaster::Triangle(canvas->target(), {0, 0, kSide, kSide}, &image, first, white ? Tint{} : tinted);
          SoftRaster::Triangle(canvas->target(), {3, 5, kSide - 7, kSide}, &image, second, white ? Tint{} : tinted);
        }
        EXPECT_EQ(wide.pixels, narrow.pixels) << "kind " << kind << ", " << degrees << " degrees, scale " << scale;
      }
    }
    // At its own size and unturned, on whole pixels (read texel by texel) and off them.
    for (const float offset : {0.f, 0.5f, 0.25f}) {
      Canvas narrow, wide;
      for (auto [canvas, on] : {std::pair{&narrow, false}, std::pair{&wide, true}}) {
        WideSpan::SetEnabled(on);
        const float x0 = 3 + offset, y0 = 1, x1 = x0 + kTexels, y1 = y0 + kTexels;
        const RasterVertex a{x0, y0, 0, 0}, b{x1, y0, 1, 0}, d{x1, y1, 1, 1}, e{x0, y1, 0, 1};
        const RasterVertex first[3] = {a, b, d}, second[3] = {a, d, e};
        SoftRaster::Triangle(canvas->target(), {0, 0, kSide, kSide}, &image, first, white ? Tint{} : tinted);
        SoftRaster::Triangle(canvas->target(), {0, 0, kSide, kSide}, &image, second, white ? Tint{} : tinted);
      }
      EXPECT_EQ(wide.pixels, narrow.pixels) << "kind " << kind << ", own size, " << offset << " off whole pixels";
    }
  }
  WideSpan::SetEnabled(true);
}

// A quad drawn in one go covers exactly the pixels of its two triangles, in
// colours that differ at most by the rounding of the second half's mapping.
TEST(SoftRasterTest, AParallelogramInOneGoDrawsWhatItsTwoHalvesDraw) {
  constexpr int kTexels = 96;
  std::vector<uint32_t> texels(size_t(kTexels) * kTexels);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = uint32_t(i * 2654435761u) | 0x80000000u;
  const PixelImage image{texels.data(), kTexels, kTexels, kTexels, true, false};
  for (const float degrees : {0.f, 17.f, 90.f, 133.f, 250.f}) {
    for (const ClipBox clip : {ClipBox{0, 0, kSide, kSide}, ClipBox{11, 7, 70, 51}}) {
      for (const PixelImage* texture : {(const PixelImage*)nullptr, &image}) {
        const float r = degrees * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
        auto at = [&](float x, float y, float u, float v) {
          return RasterVertex{48.3f + x * cs - y * sn * 0.7f, 47.6f + x * sn + y * cs * 0.7f, u, v};
        };
        const RasterVertex a = at(-30, -20, 0, 0), b = at(30, -20, 1, 0), d = at(30, 20, 1, 1), e = at(-30, 20, 0, 1);
        const RasterVertex first[3] = {a, b, d}, second[3] = {a, d, e}, whole[4] = {a, b, d, e};
        Canvas halves, once;
        SoftRaster::Triangle(halves.target(), clip, texture, first, HalfWhite());
        SoftRaster::Triangle(halves.target(), clip, texture, second, HalfWhite());
        SoftRaster::Parallelogram(once.target(), clip, texture, whole, HalfWhite());
        int covered = 0, apart = 0;
        for (size_t i = 0; i < halves.pixels.size(); ++i) {
          EXPECT_EQ(halves.pixels[i] == kBlack, once.pixels[i] == kBlack) << "pixel " << i << ", " << degrees;
          covered += halves.pixels[i] != kBlack;
          for (int shift = 0; shift < 32; shift += 8)
            apart = std::max(apart, std::abs(int((halves.pixels[i] >> shift) & 0xFF) - int((once.pixels[i] >> shift) & 0xFF)));
        }
        EXPECT_GT(covered, 100) << degrees;
        EXPECT_LE(apart, texture ? 1 : 0) << degrees << " degrees";
      }
    }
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
