// Every sprite under assets/art must decode with SDL2_image's SVG reader (the one the
// game uses at run time), show something, and the spinner skins must read as twelve
// different toys that turn cleanly about their centre over a matching shadow.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kArtDir = fs::path(SPINNER_SOURCE_DIR) / "assets" / "art";

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Decodes an SVG the way the game does and converts it to plain RGBA bytes.
Surface LoadRgba(const fs::path& file) {
  Surface raw(IMG_Load(file.string().c_str()));
  if (!raw) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

const uint8_t* Pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

struct Coverage {
  long visible = 0;                 // pixels with alpha above a trace
  std::array<double, 3> mean{};     // mean colour of the visible pixels
  double centreX = 0, centreY = 0;  // alpha-weighted centre
};

Coverage Measure(const SDL_Surface* s) {
  Coverage c;
  double alphaSum = 0;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      const uint8_t* p = Pixel(s, x, y);
      if (p[3] <= 8) continue;
      ++c.visible;
      for (int k = 0; k < 3; ++k) c.mean[k] += p[k];
      alphaSum += p[3];
      c.centreX += p[3] * (x + 0.5);
      c.centreY += p[3] * (y + 0.5);
    }
  }
  if (c.visible > 0) {
    for (double& m : c.mean) m /= static_cast<double>(c.visible);
    c.centreX /= alphaSum;
    c.centreY /= alphaSum;
  }
  return c;
}

std::string SkinName(int i) {
  return std::string("spinner_") + (i < 10 ? "0" : "") + std::to_string(i);
}

// The sprite names that the scenes refer to.
const std::vector<std::string>& SceneSpriteNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {
        "bg_boot", "bg_menu", "bg_play", "transition_overlay", "logo", "progress_frame",
        "progress_fill", "button_wide", "button_round", "button_green", "button_red",
        "button_play", "button_timer", "button_shop", "button_settings", "button_pause",
        "button_resume", "button_home", "button_retry", "button_close", "button_back",
        "button_free_coins", "button_equip", "button_buy", "button_more_games", "button_rate",
        "arrow_left", "arrow_right", "coin", "coin_stack", "lock", "star_on", "star_off",
        "hand_hint", "spark", "glow", "timer_icon", "video_icon", "day_tile", "day_tile_today",
        "day_tile_done", "chest", "icon_sound_on", "icon_sound_off", "icon_music_on",
        "icon_music_off", "icon_no_internet", "icon_no_video", "icon_heart", "icon_privacy",
        "icon_exit", "panel", "panel_pause", "popup_header", "panel_dark", "hud_pill", "card",
        "promo_frame", "promo_placeholder", "promo_foal_friend", "promo_rocket_raider", "speed_icon",
        "speed_track", "speed_fill", "speed_mark",
        "button_records", "panel_pause_card", "badge_pause", "switch_on", "switch_off", "button_equipped",
        "shop_fade_left", "shop_fade_right"};
    for (int i = 1; i <= 12; ++i) {
      n.push_back(SkinName(i));
      n.push_back(SkinName(i) + "_shadow");
    }
    return n;
  }();
  return names;
}

TEST(ArtTest, EverySceneSpriteHasAnSvg) {
  for (const std::string& name : SceneSpriteNames()) {
    EXPECT_TRUE(fs::is_regular_file(kArtDir / (name + ".svg"))) << name;
  }
}

TEST(ArtTest, EverySvgDecodesToAVisiblePicture) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(kArtDir)) {
    if (entry.path().extension() != ".svg") continue;
    ++files;
    Surface s = LoadRgba(entry.path());
    ASSERT_NE(s, nullptr) << entry.path() << ": " << IMG_GetError();
    EXPECT_GT(s->w, 0) << entry.path();
    EXPECT_GT(s->h, 0) << entry.path();
    // A picture that is almost empty means shapes were dropped by the reader.
    const Coverage c = Measure(s.get());
    EXPECT_GT(c.visible, static_cast<long>(s->w) * s->h / 50) << entry.path();
  }
  EXPECT_GE(files, static_cast<int>(SceneSpriteNames().size()));
}

// Backgrounds are square with the design centred, so one picture covers a landscape
// desktop window and a portrait phone alike once scaled to cover and cropped.
TEST(ArtTest, FullScreenPicturesAreSquareAndCoverTheWholeScreen) {
  for (const char* name : {"bg_boot", "bg_menu", "bg_play", "transition_overlay"}) {
    Surface s = LoadRgba(kArtDir / (std::string(name) + ".svg"));
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->w, s->h) << name;
    EXPECT_EQ(Measure(s.get()).visible, static_cast<long>(s->w) * s->h) << name;
  }
}

// Pictures that replace one another on the same image (a switch, a tile's state)
// must share a size, or the layout jumps when the sprite changes.
TEST(ArtTest, AlternativePicturesShareOneSize) {
  const std::vector<std::vector<std::string>> families = {
      {"day_tile", "day_tile_today", "day_tile_done"},
      {"star_on", "star_off"},
      {"icon_sound_on", "icon_sound_off"},
      {"icon_music_on", "icon_music_off"},
      {"switch_on", "switch_off"},
      {"button_equip", "button_equipped"},
      {"icon_no_internet", "icon_no_video"},
      {"promo_placeholder", "promo_foal_friend", "promo_rocket_raider"},
  };
  for (const auto& family : families) {
    Surface first = LoadRgba(kArtDir / (family[0] + ".svg"));
    ASSERT_NE(first, nullptr) << family[0];
    for (const std::string& name : family) {
      Surface s = LoadRgba(kArtDir / (name + ".svg"));
      ASSERT_NE(s, nullptr) << name;
      EXPECT_EQ(s->w, first->w) << name << " vs " << family[0];
      EXPECT_EQ(s->h, first->h) << name << " vs " << family[0];
    }
  }
}

// The boot bar's fill is laid over the frame's dark track, inset 12 pixels.
TEST(ArtTest, ProgressFillMatchesTheTrackOfItsFrame) {
  Surface frame = LoadRgba(kArtDir / "progress_frame.svg");
  Surface fill = LoadRgba(kArtDir / "progress_fill.svg");
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(fill, nullptr);
  const int inset = 12;
  EXPECT_EQ(fill->w, frame->w - 2 * inset);
  EXPECT_LE(inset + fill->h, frame->h);
  // The track itself is dark, so an empty bar reads as empty.
  const uint8_t* track = Pixel(frame.get(), frame->w / 2, inset + fill->h / 2);
  EXPECT_EQ(track[3], 255);
  EXPECT_LT(track[0] + track[1] + track[2], 3 * 100);
}

// The speed bar's fill is laid over its track at the same size and stays
// inside the track's rim; the track's groove is dark, so an empty bar reads empty.
TEST(ArtTest, SpeedFillLiesWithinTheGrooveOfItsTrack) {
  Surface track = LoadRgba(kArtDir / "speed_track.svg");
  Surface fill = LoadRgba(kArtDir / "speed_fill.svg");
  ASSERT_NE(track, nullptr);
  ASSERT_NE(fill, nullptr);
  ASSERT_EQ(fill->w, track->w);
  ASSERT_EQ(fill->h, track->h);
  for (int y = 0; y < fill->h; ++y)
    for (int x = 0; x < fill->w; ++x)
      if (Pixel(fill.get(), x, y)[3] > 8) {
        const uint8_t* under = Pixel(track.get(), x, y);
        ASSERT_GE(under[3], 250) << x << "," << y;
        ASSERT_LT(under[0] + under[1] + under[2], 3 * 100) << x << "," << y << " is on the rim";
      }
}

// A promoted app's icon is drawn beneath the frame and must show through its window.
TEST(ArtTest, PromotionFrameLeavesItsWindowOpen) {
  Surface frame = LoadRgba(kArtDir / "promo_frame.svg");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Pixel(frame.get(), frame->w / 2, frame->h / 2)[3], 0);
  EXPECT_EQ(Pixel(frame.get(), frame->w / 4, frame->h / 4)[3], 0);
  EXPECT_EQ(Pixel(frame.get(), frame->w / 2, 16)[3], 255);
}

TEST(ArtTest, SkinsAreSquareCentredAndDifferentFromEachOther) {
  std::vector<Coverage> skins;
  for (int i = 1; i <= 12; ++i) {
    Surface s = LoadRgba(kArtDir / (SkinName(i) + ".svg"));
    ASSERT_NE(s, nullptr) << SkinName(i);
    EXPECT_EQ(s->w, s->h) << SkinName(i);
    const Coverage c = Measure(s.get());
    // Off-centre mass would make the skin wobble when it turns about the middle.
    EXPECT_NEAR(c.centreX, s->w / 2.0, s->w * 0.02) << SkinName(i);
    EXPECT_NEAR(c.centreY, s->h / 2.0, s->h * 0.02) << SkinName(i);
    skins.push_back(c);
  }
  for (size_t a = 0; a < skins.size(); ++a) {
    for (size_t b = a + 1; b < skins.size(); ++b) {
      const double dr = skins[a].mean[0] - skins[b].mean[0];
      const double dg = skins[a].mean[1] - skins[b].mean[1];
      const double db = skins[a].mean[2] - skins[b].mean[2];
      EXPECT_GT(std::sqrt(dr * dr + dg * dg + db * db), 12.0)
          << SkinName(static_cast<int>(a) + 1) << " looks like " << SkinName(static_cast<int>(b) + 1);
    }
  }
}

TEST(ArtTest, EachShadowMatchesItsSkinSilhouette) {
  for (int i = 1; i <= 12; ++i) {
    Surface skin = LoadRgba(kArtDir / (SkinName(i) + ".svg"));
    Surface shadow = LoadRgba(kArtDir / (SkinName(i) + "_shadow.svg"));
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(shadow, nullptr);
    ASSERT_EQ(skin->w, shadow->w);
    ASSERT_EQ(skin->h, shadow->h);
    long both = 0, either = 0, opaqueShadow = 0;
    for (int y = 0; y < skin->h; ++y) {
      for (int x = 0; x < skin->w; ++x) {
        const bool inSkin = Pixel(skin.get(), x, y)[3] > 128;
        const uint8_t* sp = Pixel(shadow.get(), x, y);
        const bool inShadow = sp[3] > 40;
        both += inSkin && inShadow;
        either += inSkin || inShadow;
        opaqueShadow += sp[3] > 200;
      }
    }
    ASSERT_GT(either, 0);
    EXPECT_GT(static_cast<double>(both) / static_cast<double>(either), 0.95) << SkinName(i);
    // A shadow is translucent: the ground shows through it.
    EXPECT_EQ(opaqueShadow, 0) << SkinName(i);
  }
}

// A turning skin sweeps the circle of its farthest pixel; the play camera on
// an upright screen frames the circle inside the square picture, so nothing
// may lie outside it.
TEST(ArtTest, SkinsAndShadowsLieWithinTheCircleTheyTurnIn) {
  for (int i = 1; i <= 12; ++i) {
    for (const std::string& name : {SkinName(i), SkinName(i) + "_shadow"}) {
      Surface s = LoadRgba(kArtDir / (name + ".svg"));
      ASSERT_NE(s, nullptr) << name;
      const double radius = s->w / 2.0, cx = s->w / 2.0, cy = s->h / 2.0;
      double farthest = 0;
      for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
          if (Pixel(s.get(), x, y)[3] > 8) farthest = std::max(farthest, std::hypot(x + 0.5 - cx, y + 0.5 - cy));
      EXPECT_LE(farthest, radius) << name;
    }
  }
}

}  // namespace
