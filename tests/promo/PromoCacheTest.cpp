// The promotion cache: exact file names per handler, icons kept only when they
// are pictures, the surplus-icon deletion, and icons turned into sprites.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "promo/PromoCache.h"
#include "tests/promo/PromoTestServer.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Pexwick;
namespace fs = std::filesystem;

// Exercises the promotion cache directly on a temporary folder, without engine or server. The
// three factory functions give caches that differ in file names and log prefix, and several of
// them can share one folder, which some tests use to show that they leave each other's files
// alone. Icons go in as raw bytes through WriteIcon and come back as sprites through GetSprite,
// which reads the stored file. Bytes only views its string, so the string must live until the call
// that uses the view has returned.
std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

class PromoCacheTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the X characters in place, so it needs a writable string, and the folder's
  // real name is known only after the call.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "promo_cache_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string dir;
  const LogCapture log_;
};

TEST_F(PromoCacheTest, FileNamesAreExactlyTheHandlers) {
  struct Case {
    PromoCache cache;
    const char* descriptor;
    const char* icon12;
    const char* icon0;
  };
  const Case cases[] = {
      {SelfCrossPromo::SelfCrossPromoUtils(dir), "Pexwick_SelfCrossPromo.json", "SelfCrossPromo_12.png", "SelfCrossPromo_0.png"},
      {SelfCrossPromo::NativeAdsUtils(dir), "Pexwick_NativeAds.json", "NativeAds_12.png", "NativeAds_0.png"},
      {MoreAppsPage::Utils(dir), "Pexwick_MoreApps.json", "MoreAppIcon_12.png", "MoreAppIcon_0.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.cache.GetSettingsFilePath(), dir + "/" + c.descriptor);
    EXPECT_EQ(c.cache.GetImagePath(12), dir + "/" + c.icon12);
    EXPECT_EQ(c.cache.GetImagePath(0), dir + "/" + c.icon0);
    // A negative number has no file, so the path is empty rather than a name such as
    // MoreAppIcon_-1.png.
    EXPECT_EQ(c.cache.GetImagePath(-1), "");
    // The caches share the folder, and earlier rounds have already written their descriptors, so
    // this also shows that no cache takes another's file for its own.
    EXPECT_FALSE(c.cache.ConfigFileExists());
    ASSERT_TRUE(c.cache.WriteDescriptor("{\"Version\": 1}"));
    EXPECT_TRUE(c.cache.ConfigFileExists());
    EXPECT_EQ(*c.cache.ReadDescriptor(), "{\"Version\": 1}");
  }
}

TEST_F(PromoCacheTest, IconBytesAreStoredAsReceivedOnlyWhenTheyArePictures) {
  PromoCache cache = MoreAppsPage::Utils(dir);
  const std::string png = promo_test::SampleFile("icon2.png");
  ASSERT_TRUE(cache.WriteIcon(0, Bytes(png)));
  std::ifstream in(cache.GetImagePath(0), std::ios::binary);
  // Compared byte for byte: the picture is checked but not encoded anew.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), png);

  // Aimed at number 0, which already holds a good icon, to show that a refused write does not
  // touch the stored file.
  EXPECT_FALSE(cache.WriteIcon(0, Bytes("<html>not found</html>")));
  EXPECT_TRUE(Log::CapturedContains("MoreAppsPage: icon 0 not stored"));
  EXPECT_TRUE(cache.IconExists(0));  // the good icon stayed
  EXPECT_FALSE(cache.WriteIcon(1, Bytes("")));
  EXPECT_FALSE(cache.IconExists(1));
}

TEST_F(PromoCacheTest, SpriteCoversTheWholeIconWithCentrePivotAndFortyPixelsPerUnit) {
  PromoCache cache = SelfCrossPromo::SelfCrossPromoUtils(dir);
  EXPECT_EQ(cache.GetSprite(0), nullptr);  // no file: no sprite, no error
  ASSERT_TRUE(cache.WriteIcon(0, Bytes(promo_test::SampleFile("icon3.png"))));
  SpriteRef sprite = cache.GetSprite(0);
  ASSERT_NE(sprite, nullptr);
  // The rectangle comes from the picture's own size, 11 by 8 pixels; at 4 bytes a pixel that makes
  // 352 bytes of texture.
  EXPECT_EQ(sprite->rect, (Rect{0, 0, 11, 8}));
  EXPECT_EQ(sprite->pivot.x, 0.5f);
  EXPECT_EQ(sprite->pivot.y, 0.5f);
  EXPECT_EQ(sprite->pixelsPerUnit, 40.0f);
  ASSERT_NE(sprite->texture, nullptr);
  EXPECT_EQ(sprite->texture->width, 11);
  EXPECT_EQ(sprite->texture->rgba.size(), 11u * 8u * 4u);
  EXPECT_EQ(sprite->texture->rgba[0], 255);  // orange: full red
}

TEST_F(PromoCacheTest, IconsOfAnyPictureFormatAreKeptUnderTheirPngName) {
  PromoCache cache = MoreAppsPage::Utils(dir);
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="4"><rect width="6" height="4" fill="#00f"/></svg>)";
  ASSERT_TRUE(cache.WriteIcon(3, Bytes(svg)));
  EXPECT_EQ(cache.GetImagePath(3), dir + "/MoreAppIcon_3.png");
  // The file is SVG text under a .png name, so loading has to go by the content and not by the
  // extension.
  SpriteRef sprite = cache.GetSprite(3);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect, (Rect{0, 0, 6, 4}));
}

TEST_F(PromoCacheTest, IconDamagedOnDiskIsDeletedSoThatItIsFetchedAgain) {
  PromoCache cache = SelfCrossPromo::NativeAdsUtils(dir);
  // Written around the cache, since WriteIcon would refuse these bytes.
  std::ofstream(cache.GetImagePath(2), std::ios::binary) << "damaged";
  // GetSprite does more than read: a file it cannot decode is removed, so IconExists turns false
  // and the icon no longer counts as present.
  EXPECT_EQ(cache.GetSprite(2), nullptr);
  EXPECT_TRUE(Log::CapturedContains("NativeAds: "));
  EXPECT_FALSE(cache.IconExists(2));
}

TEST_F(PromoCacheTest, DeletesOnlyItsOwnIcons) {
  PromoCache window = SelfCrossPromo::SelfCrossPromoUtils(dir);
  PromoCache tile = SelfCrossPromo::NativeAdsUtils(dir);
  const std::string png = promo_test::SampleFile("icon0.png");
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(window.WriteIcon(i, Bytes(png)));
    ASSERT_TRUE(tile.WriteIcon(i, Bytes(png)));
  }
  // Has the window's prefix and extension but no number, so it is not an icon and must outlive
  // DeleteAllIcons.
  std::ofstream(dir + "/SelfCrossPromo_notes.png") << "x";
  // Icons 0 to 4 exist; the range starts at 3 itself, so 3 and 4 go and 2 stays.
  window.DeleteIcons(3, 5);
  EXPECT_TRUE(window.IconExists(2));
  EXPECT_FALSE(window.IconExists(3));
  EXPECT_FALSE(window.IconExists(4));
  window.DeleteIcons(7, 3);  // an empty range deletes nothing
  EXPECT_TRUE(window.IconExists(0));

  window.DeleteAllIcons();
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(window.IconExists(i));
    EXPECT_TRUE(tile.IconExists(i));
  }
  EXPECT_TRUE(fs::exists(dir + "/SelfCrossPromo_notes.png"));
}

TEST_F(PromoCacheTest, WithoutADataFolderNothingIsWritten) {
  PromoCache cache = MoreAppsPage::Utils("");
  // An empty folder name gives an empty path, not a file name relative to the working folder.
  EXPECT_EQ(cache.GetSettingsFilePath(), "");
  EXPECT_FALSE(cache.ConfigFileExists());
  EXPECT_FALSE(cache.WriteDescriptor("{}"));
  EXPECT_TRUE(Log::CapturedContains("MoreAppsPage: no data folder"));
}

}  // namespace
