// SVG art drawn in horizontal bands must give the pixels of the whole
// picture, or be refused when its lengths depend on the viewport.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>

#include "platform/image/SvgRaster.h"

namespace {

std::string ArtFile(const std::string& name) { return std::string(SPINNER_SOURCE_DIR) + "/assets/art/" + name + ".svg"; }

// How `band`, placed at `row0`, differs from those rows of `whole`: the
// largest difference of a channel, and the share of channels off by more than 2.
struct Difference {
  int largest = 0;
  double offShare = 0;
};
Difference Compare(const SDL_Surface& whole, const SDL_Surface& band, int row0) {
  Difference d;
  long long off = 0, all = 0;
  for (int y = 0; y < band.h && row0 + y < whole.h; ++y) {
    const auto* a = static_cast<const uint8_t*>(whole.pixels) + size_t(row0 + y) * whole.pitch;
    const auto* b = static_cast<const uint8_t*>(band.pixels) + size_t(y) * band.pitch;
    for (int x = 0; x < std::min(whole.w, band.w) * 4; ++x, ++all) {
      const int diff = std::abs(int(a[x]) - int(b[x]));
      d.largest = std::max(d.largest, diff);
      off += diff > 2;
    }
  }
  d.offShare = all ? double(off) / double(all) : 1;
  return d;
}

TEST(SvgRasterTest, BandsOfTheGamesLargeArtMatchTheWholePicture) {
  const char* names[] = {"bg_boot", "bg_menu", "bg_play", "transition_overlay"};
  for (const char* name : names) {
    std::string text, reason;
    ASSERT_TRUE(ReadSvgText(ArtFile(name), text)) << name;
    ASSERT_TRUE(SvgBandsMatchWhole(text)) << name;
    const int size = 301;  // rows that do not split evenly
    OwnedSurface whole = RasteriseSvgText(text, size, size, reason);
    ASSERT_TRUE(whole) << name << ": " << reason;
    for (auto [row0, rows] : {std::pair{0, 100}, {100, 101}, {201, 100}}) {
      OwnedSurface band = RasteriseSvgRows(text, size, size, row0, rows, reason);
      ASSERT_TRUE(band) << name << ": " << reason;
      EXPECT_GE(band->h, rows);
      // Curves are flattened from other coordinates: edge pixels may move by a few levels, no more.
      const Difference d = Compare(*whole, *band, row0);
      EXPECT_LE(d.largest, 8) << name << " rows from " << row0;
      EXPECT_LT(d.offShare, 0.01) << name << " rows from " << row0;
    }
  }
}

TEST(SvgRasterTest, ArtWhoseLengthsFollowTheViewportIsDrawnWhole) {
  const std::string root = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)";
  const std::pair<std::string, bool> cases[] = {
      {root + R"(<rect width="100" height="100" fill="red"/></svg>)", true},
      {root + R"(<radialGradient id="g" cx="50%" cy="50%" r="50%"><stop offset="0%"/></radialGradient>)"
              R"svg(<rect width="100" height="100" fill="url(#g)"/></svg>)svg", true},
      {root + R"(<rect width="100%" height="50%" fill="red"/></svg>)", false},
      {root + R"(<linearGradient id="g" gradientUnits="userSpaceOnUse" x2="100"/><rect width="9" height="9"/></svg>)", false},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="10 0 100 100"></svg>)", false},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 100 100"></svg>)", false},
      {"not svg at all", false},
  };
  for (const auto& [text, bandable] : cases) EXPECT_EQ(SvgBandsMatchWhole(text), bandable) << text;
  EXPECT_TRUE(SvgBandsMatchWhole(R"(<?xml version="1.0"?>)" + cases[0].first));
}

TEST(SvgRasterTest, UnreadableFilesAndBadSizesGiveAReason) {
  std::string reason;
  EXPECT_FALSE(RasteriseSvg("/nonexistent/art.svg", 64, 64, reason));
  EXPECT_FALSE(reason.empty());
  std::string text;
  ASSERT_TRUE(ReadSvgText(ArtFile("coin"), text));
  for (auto [w, h] : {std::pair{0, 64}, {64, -1}, {100000, 64}}) {
    reason.clear();
    EXPECT_FALSE(RasteriseSvgText(text, w, h, reason)) << w << "x" << h;
    EXPECT_FALSE(reason.empty());
  }
  reason.clear();
  EXPECT_FALSE(RasteriseSvgRows(text, 64, 64, 60, 10, reason)) << "past the last row";
  EXPECT_FALSE(reason.empty());
}

// A picture is reordered into the order asked for, small or large (large
// ones into pages of their own), its colours kept; one already in that order
// comes back as it is, never copied, so a large picture is not held twice.
TEST(SvgRasterTest, APictureIsReorderedOnlyWhenItsOrderIsNotTheOneAsked) {
  for (int side : {64, 768}) {  // below and above the size held in mapped pages
    std::string reason;
    OwnedSurface read = RasteriseSvg(ArtFile("coin"), side, side, reason);
    ASSERT_TRUE(read) << reason;
    ASSERT_EQ(read->format->format, kReadFormat);
    Uint8 r0, g0, b0, a0, r1, g1, b1, a1;
    const int x = side / 2, y = side / 2;
    SDL_GetRGBA(static_cast<const Uint32*>(read->pixels)[y * read->pitch / 4 + x], read->format, &r0, &g0, &b0, &a0);

    const SDL_Surface* before = read.get();
    const OwnedSurface kept = InRasterFormat(std::move(read), kReadFormat);
    EXPECT_EQ(kept.get(), before) << side << ": already in that order";

    const OwnedSurface reordered = InRasterFormat(RasteriseSvg(ArtFile("coin"), side, side, reason), kRasterFormat);
    ASSERT_TRUE(reordered);
    EXPECT_EQ(reordered->format->format, kRasterFormat);
    SDL_GetRGBA(static_cast<const Uint32*>(reordered->pixels)[y * reordered->pitch / 4 + x], reordered->format, &r1,
                &g1, &b1, &a1);
    EXPECT_EQ(std::tie(r0, g0, b0, a0), std::tie(r1, g1, b1, a1)) << side;
    EXPECT_GT(a0, 0) << "the middle of the coin is drawn";
  }
}

}  // namespace
