// The three promotion views as "MainScene" holds them, fed by a loopback
// server named on the command line: the tile shows a downloaded app at once,
// the page lists the apps behind its button, the window opens on its button
// and its play control opens the store.
#include <gtest/gtest.h>

#include "ads/WatchVideo.h"
#include "platform/app/LaunchOptions.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "promo/ItemView.h"
#include "promo/MoreAppsHandler.h"
#include "promo/NativeAdsHandler.h"
#include "promo/SelfCrossPromotionHandler.h"
#include "tests/promo/PromoFixture.h"

namespace promo_test {
namespace {

class MainScenePromoTest : public PromoFixture {
 protected:
  GameObject* At(const std::string& path) const { return Engine::Get().FindByPath("Canvas/PromoViews/" + path); }
  void Click(const std::string& path) {
    GameObject* object = At(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<Button>()->onClick.Invoke(object);
  }
  int Listed() const {
    int n = 0;
    for (const auto& child : At("MoreApps/Page/AnimationHolder/Body/Scroll/Viewport/Content")->children())
      n += !child->IsDestroyed();
    return n;
  }
};

TEST_F(MainScenePromoTest, ViewsLoadCleanAndShowTheDownloadedApps) {
  server.SetDescriptor(Descriptor(3, {{"Red", "/icon/0", "com.example.red"},
                                      {"Me", "/icon/1", Application::identifier()},
                                      {"Blue", "/icon/2", "com.example.blue"}}));
  LaunchOptions::Current().promoUrl = server.Url("/descriptor");
  SceneManager::LoadScene("MainScene");
  Frames(1);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "MainScene");
  EXPECT_FALSE(Logged("PromoViews")) << Log::Captured();
  EXPECT_FALSE(Logged("MoreAppsItem")) << Log::Captured();

  // Built-in entries at once, the button shown for them.
  EXPECT_EQ(Listed(), 2);
  EXPECT_TRUE(At("MoreApps/MoreAppsButton")->activeSelf());

  auto* tileImage = At("NativeAd/Icon")->GetComponent<Image>();
  ASSERT_TRUE(RunUntil([&] { return tileImage->sprite && tileImage->sprite->name.rfind("NativeAds_", 0) == 0; }));
  ASSERT_TRUE(RunUntil([&] { return Exists("MoreAppIcon_2.png") && Listed() == 2; }));
  Frames(2);
  auto* first = At("MoreApps/Page/AnimationHolder/Body/Scroll/Viewport/Content")->GetChild(0)->GetComponent<Pexwick::MoreAppsPage::ItemView>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->appName->text, "Red");

  Click("MoreApps/MoreAppsButton");
  EXPECT_TRUE(At("MoreApps/Page")->activeSelf());

  EXPECT_FALSE(At("PromoWindow")->activeSelf());
  Click("ButtonPromo");
  ASSERT_TRUE(At("PromoWindow")->activeSelf());
  auto* windowImage = At("PromoWindow/AnimationHolder/Body/Icon")->GetComponent<Image>();
  ASSERT_TRUE(RunUntil([&] { return windowImage->sprite && windowImage->sprite->name.rfind("SelfCrossPromo_", 0) == 0; }));
  const std::string shownName = At("PromoWindow/AnimationHolder/Body/Name")->GetComponent<Text>()->text;
  Click("PromoWindow/AnimationHolder/Body/ButtonPlay");
  ASSERT_FALSE(Application::OpenedUrls().empty());
  const std::string& opened = Application::OpenedUrls().back();
  EXPECT_TRUE(opened == "market://details?id=com.example.red" || opened == "market://details?id=com.example.blue") << opened;
  EXPECT_EQ(shownName, opened == "market://details?id=com.example.red" ? "Red" : "Blue") << "named as the app it opens";
  EXPECT_EQ(server.Count("/descriptor"), 3);  // once per handler class
}

// A rewarded-video panel hides the canvas's children and its close shows them
// again: the tile comes back in the middle of its turn, not as a new start.
TEST_F(MainScenePromoTest, TheTileShownAgainAfterAPanelGoesOnWithItsTurn) {
  server.SetDescriptor(Descriptor(3, Apps(3)));
  LaunchOptions::Current().promoUrl = server.Url("/descriptor");
  SceneManager::LoadScene("MainScene");
  Frames(1);
  auto* tileImage = At("NativeAd/Icon")->GetComponent<Image>();
  ASSERT_TRUE(RunUntil([&] { return tileImage->sprite && tileImage->sprite->name.rfind("NativeAds_", 0) == 0; }));
  const int descriptorRequests = server.Count("/descriptor");

  WatchVideo::nameOfCanvas = "Canvas";
  GameObject* canvas = Engine::Get().FindByName("Canvas");
  for (auto& child : canvas->children()) {
    if (!child->activeSelf()) continue;
    WatchVideo::hiddenCanvasChildren.emplace_back(child.get());
    child->SetActive(false);
  }
  RunGameSeconds(0.5f);
  tileImage->sprite = nullptr;  // any new pick shows again from here
  WatchVideo::ShowCanvasAgain();
  ASSERT_TRUE(At("NativeAd")->activeInHierarchy());
  RunGameSeconds(1.5f);
  EXPECT_EQ(tileImage->sprite, nullptr) << "no new pick on coming back";
  RunGameSeconds(1.0f);
  EXPECT_NE(tileImage->sprite, nullptr) << "the rotation goes on";
  EXPECT_EQ(server.Count("/descriptor"), descriptorRequests);
}

}  // namespace
}  // namespace promo_test
