// What an opaque picture hides: the runs of a cover join and leave the
// right gaps, and drawing the pictures under an opaque one only outside its
// cover ends in exactly the pixels of drawing them all, while the cover
// does take in most of the opaque inside. A tint that thins alpha hides nothing.
#include "platform/render/soft/SoftCover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/soft/SoftRaster.h"
#include "platform/render/soft/TexelMaps.h"

namespace {

std::vector<std::pair<int, int>> Gaps(const SoftCover& cover, int y, int left, int right) {
  std::vector<std::pair<int, int>> gaps;
  cover.ForEachGap(y, left, right, [&](int a, int b) { gaps.emplace_back(a, b); });
  return gaps;
}

TEST(SoftCoverTest, RunsJoinAndLeaveTheGapsBetweenThem) {
  SoftCover cover;
  cover.Reset(10, 20);
  cover.Add(12, 30, 40);
  cover.Add(12, 5, 10);
  cover.Add(12, 38, 50);  // overlaps the first
  cover.Add(12, 10, 12);  // touches the second
  cover.Add(25, 0, 100);  // outside the rows: ignored
  cover.SortAndJoin();
  EXPECT_EQ(cover.Pixels(), 7 + 20);
  using Gap = std::vector<std::pair<int, int>>;
  struct Case {
    int y, left, right;
    Gap gaps;
  };
  const Case cases[] = {
      {12, 0, 60, Gap{{0, 5}, {12, 30}, {50, 60}}},
      {12, 6, 45, Gap{{12, 30}}},
      {12, 31, 49, Gap{}},
      {13, 0, 60, Gap{{0, 60}}},  // a row with no runs
      {25, 0, 60, Gap{{0, 60}}},  // a row outside the cover
  };
  for (const Case& c : cases) EXPECT_EQ(Gaps(cover, c.y, c.left, c.right), c.gaps) << "row " << c.y << " " << c.left;
  cover.Reset(10, 20);
  cover.SortAndJoin();
  EXPECT_TRUE(cover.Empty()) << "a reset forgets every run";
  EXPECT_EQ(Gaps(cover, 12, 0, 60), (Gap{{0, 60}}));
}

constexpr int kSide = 160, kTexels = 96;

// An opaque disc with a soft rim on a clear ground, colours varying across it.
std::vector<uint32_t> Disc() {
  std::vector<uint32_t> t(size_t(kTexels) * kTexels);
  for (int y = 0; y < kTexels; ++y)
    for (int x = 0; x < kTexels; ++x) {
      const float r = std::hypot(float(x) - 47.5f, float(y) - 47.5f);
      const float alpha = std::clamp(40.f - r, 0.f, 1.f) * 255;
      const uint32_t a = uint32_t(std::lround(alpha));
      t[size_t(y) * kTexels + size_t(x)] = a << 24 | uint32_t(x * 2) << 16 | uint32_t(y * 2) << 8 | uint32_t(x + y);
    }
  return t;
}

// Dense see-through ramps: every pixel under the disc changes when drawn.
std::vector<uint32_t> Ramps() {
  std::vector<uint32_t> t(size_t(kTexels) * kTexels);
  for (size_t i = 0; i < t.size(); ++i) t[i] = uint32_t(i * 2654435761u) & 0x7FFFFFFFu;
  return t;
}

void TurnedQuad(float degrees, float side, RasterVertex first[3], RasterVertex second[3]) {
  const float r = degrees * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
  RasterVertex corner[4];
  const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    const float x = (u[i] - 0.5f) * side, y = (v[i] - 0.5f) * side;
    corner[i] = {80.3f + x * c - y * s, 79.6f + x * s + y * c, u[i], v[i]};
  }
  first[0] = corner[0], first[1] = corner[1], first[2] = corner[2];
  second[0] = corner[0], second[1] = corner[2], second[2] = corner[3];
}

TEST(SoftCoverTest, DrawingOnlyWhatAnOpaquePictureLeavesOpenEndsTheSame) {
  const std::vector<uint32_t> disc = Disc(), ramps = Ramps();
  const PixelImage top{disc.data(), kTexels, kTexels, kTexels, true, false};
  const PixelImage under{ramps.data(), kTexels, kTexels, kTexels, true, false};
  const OpaqueMap opaque = MapOpaque(top);
  ASSERT_GT(opaque.solidShare, 0.1f);
  Tint thinned;
  thinned.factor[3] = 200;
  struct Case {
    float degrees, side;
    ClipBox clip;
    Tint tint;
    bool hides;
  };
  const Case cases[] = {
      {0, 96, {0, 0, kSide, kSide}, Tint{}, true},
      {29, 130, {0, 0, kSide, kSide}, Tint{}, true},
      {200, 70, {13, 21, 120, 130}, Tint{}, true},  // the clip cuts the quad, not the disc
      {29, 130, {0, 0, kSide, kSide}, thinned, false},
  };
  for (const Case& c : cases) {
    RasterVertex topFirst[3], topSecond[3], underFirst[3], underSecond[3];
    TurnedQuad(c.degrees, c.side, topFirst, topSecond);
    TurnedQuad(c.degrees + 41, 150, underFirst, underSecond);
    SoftCover cover;
    std::vector<uint32_t> all(size_t(kSide) * kSide, 0xFF102030u), open = all;
    const PixelTarget allTarget{all.data(), kSide, kSide, kSide}, openTarget{open.data(), kSide, kSide, kSide};
    cover.Reset(c.clip.y0, c.clip.y1);
    SoftRaster::CoverOpaque(cover, openTarget, c.clip, &top, &opaque, topFirst, c.tint);
    SoftRaster::CoverOpaque(cover, openTarget, c.clip, &top, &opaque, topSecond, c.tint);
    cover.SortAndJoin();
    for (auto [target, hidden] : {std::pair{&allTarget, (const SoftCover*)nullptr}, std::pair{&openTarget, (const SoftCover*)&cover}}) {
      SoftRaster::Triangle(*target, c.clip, &under, underFirst, Tint{}, hidden);
      SoftRaster::Triangle(*target, c.clip, &under, underSecond, Tint{}, hidden);
      SoftRaster::Triangle(*target, c.clip, &top, topFirst, c.tint);
      SoftRaster::Triangle(*target, c.clip, &top, topSecond, c.tint);
    }
    EXPECT_EQ(open, all) << c.degrees << " degrees, side " << c.side;
    // The disc's opaque inside, as drawn: radius 39 texels of 96 across `side` pixels.
    const double inside = 3.14159 * std::pow(39.0 * c.side / 96, 2);
    if (c.hides) EXPECT_GT(double(cover.Pixels()), 0.6 * inside) << c.degrees << " degrees";
    else EXPECT_TRUE(cover.Empty()) << c.degrees << " degrees";
  }
}

TEST(SoftCoverTest, AnOpaqueColourHidesAllItsPixels) {
  std::vector<uint32_t> pixels(size_t(kSide) * kSide, 0xFF102030u);
  const PixelTarget target{pixels.data(), kSide, kSide, kSide};
  const RasterVertex v[3] = {{10.2f, 5.5f, 0, 0}, {150.7f, 40.1f, 0, 0}, {60.4f, 140.9f, 0, 0}};
  Tint red;
  red.factor[0] = red.factor[1] = 0;
  SoftCover cover;
  cover.Reset(0, kSide);
  SoftRaster::CoverOpaque(cover, target, {0, 0, kSide, kSide}, nullptr, nullptr, v, red);
  cover.SortAndJoin();
  SoftRaster::Triangle(target, {0, 0, kSide, kSide}, nullptr, v, red);
  long drawn = 0;
  for (const uint32_t p : pixels) drawn += p != 0xFF102030u;
  EXPECT_EQ(cover.Pixels(), drawn);
}

}  // namespace
