// The play scene's interstitial moments: opening the in-play shop is one,
// arriving in the scene is not (the shop is briefly on while the scene starts).
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSupply.h"
#include "platform/core/Inspect.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Screen.h"
#include "tests/ads/AdsFixture.h"

namespace {

class PlaySceneAdsTest : public AdsFixture {};

TEST_F(PlaySceneAdsTest, ArrivingShowsNoAdAndOpeningTheShopDoes) {
  Configure("A");
  LaunchToMainMenu();
  RunFor(AdSupply::kInterstitialSeconds + 1, kFrame);  // the main menu's own moment
  Log::ClearCaptured();
  SceneManager::LoadScene("GamePlay");
  RunUntilScene("GamePlay");
  RunFor(2, kFrame);
  EXPECT_FALSE(AdOverlay::IsShowing());
  EXPECT_FALSE(Logged("interstitial Selection"));
  float x = 0, y = 0;
  ASSERT_TRUE(Inspect::Locate(*Find("Canvas/HUD/ButtonShop"), x, y));
  const Vec2 at{x, Screen::height - y};
  Input::QueuePointerDown(0, at);
  Input::QueuePointerUp(0, at);
  Frames(3, kFrame);
  EXPECT_TRUE(Find("Canvas/ShopGamePlay")->activeSelf());
  EXPECT_TRUE(Logged("interstitial Selection"));
}

}  // namespace
