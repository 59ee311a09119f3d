// The turned-fast look of a picture: a small opaque dot on a circle about
// the centre is spread along that circle over the arc, half each way, and
// nowhere else, while the dot itself still shows.
#include "platform/image/RotationalSmear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr int kSide = 64;
constexpr float kRadius = 20;

// Clear, with a white 4x4 dot on the circle of kRadius, right of the centre.
OwnedSurface DotPicture() {
  OwnedSurface s(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, kRasterFormat), SDL_FreeSurface);
  SDL_FillRect(s.get(), nullptr, 0);
  const SDL_Rect dot{kSide / 2 + int(kRadius) - 2, kSide / 2 - 2, 4, 4};
  SDL_FillRect(s.get(), &dot, 0xFFFFFFFFu);
  return s;
}

uint32_t PixelAt(const SDL_Surface& s, float radius, float degrees) {
  const float a = degrees * std::numbers::pi_v<float> / 180;
  const int x = int(std::floor(kSide / 2.f + radius * std::cos(a))), y = int(std::floor(kSide / 2.f + radius * std::sin(a)));
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + y * s.pitch)[x];
}
int AlphaOf(uint32_t p) { return int(p >> 24); }

TEST(RotationalSmearTest, ADotIsSpreadAlongItsCircleOverTheArcAndStillShows) {
  OwnedSurface picture = DotPicture();
  OwnedSurface smeared = SmearAroundCentre(*picture, 90);
  ASSERT_NE(smeared, nullptr);
  ASSERT_EQ(smeared->format->format, kRasterFormat);
  ASSERT_EQ(smeared->w, kSide);
  // The dot covers about 4 of the arc's 31 pixels on its circle: an eighth.
  struct Case {
    float radius, degrees;
    int leastAlpha, mostAlpha;
  };
  const Case cases[] = {
      {kRadius, 0, 255, 255},   // the dot itself, under its smear
      {kRadius, 30, 16, 64},    // within the arc, either way round
      {kRadius, -30, 16, 64},
      {kRadius, 60, 0, 0},      // past the arc's end
      {kRadius, -60, 0, 0},
      {kRadius, 180, 0, 0},     // across the centre
      {kRadius - 10, 20, 0, 0},  // other circles
      {kRadius + 10, 20, 0, 0},
  };
  for (const Case& c : cases) {
    const uint32_t p = PixelAt(*smeared, c.radius, c.degrees);
    EXPECT_GE(AlphaOf(p), c.leastAlpha) << c.radius << " px at " << c.degrees << " degrees";
    EXPECT_LE(AlphaOf(p), c.mostAlpha) << c.radius << " px at " << c.degrees << " degrees";
    if (AlphaOf(p) > 0) {
      EXPECT_EQ(p & 0xFFFFFFu, 0xFFFFFFu) << "white smears white, not grey";
    }
  }
}

TEST(RotationalSmearTest, AWiderArcSpreadsFurtherAndThinner) {
  OwnedSurface picture = DotPicture();
  OwnedSurface narrow = SmearAroundCentre(*picture, 60), wide = SmearAroundCentre(*picture, 180);
  ASSERT_TRUE(narrow && wide);
  EXPECT_GT(AlphaOf(PixelAt(*narrow, kRadius, 20)), AlphaOf(PixelAt(*wide, kRadius, 20)));
  EXPECT_EQ(AlphaOf(PixelAt(*narrow, kRadius, 60)), 0);
  EXPECT_GT(AlphaOf(PixelAt(*wide, kRadius, 60)), 0);
}

TEST(RotationalSmearTest, APictureInAnotherFormatIsRefused) {
  OwnedSurface rgba(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  EXPECT_EQ(SmearAroundCentre(*rgba, 90), nullptr);
}

}  // namespace
