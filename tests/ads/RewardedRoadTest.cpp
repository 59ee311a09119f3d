// The road of one rewarded video through the real scenes: from a requester to
// the network that plays, back through the reward dispatch to the coins or a
// shop item's counter; and what the player sees when no video can be shown.
#include <gtest/gtest.h>

#include "ads/AdsKeys.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSupply.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/GlobalVariables.h"
#include "shop/ShopCatalogue.h"
#include "sound/SoundManager.h"
#include "tests/ads/AdsFixture.h"

namespace {

constexpr const char* kFreeCoins = "Canvas/AdsMain";
constexpr const char* kShop = "Canvas/Menus/ShopMain";
constexpr const char* kItems = "Canvas/Menus/ShopMain/AnimationHolder/Body/ContentHolder/ScrollRect/ScrollObjectHolder";
// A whole rewarded video and the reload after it.
constexpr float kVideo = AdSupply::kRewardedSeconds + AdSupply::kLoadSeconds + 0.3f;

// The tests send the request message straight to the requester instead of tapping its button, then
// run the clock past the video and read the coins, counters and settings.
class RewardedRoadTest : public AdsFixture {
 protected:
  void Restart() {
    TearDown();
    SetUp();
  }
  // SendMessage returns how many receivers took the message, so a requester that lost its handler
  // fails here. A failed assertion leaves only this helper; the test body goes on.
  void Request(const std::string& requester) { ASSERT_GT(Find(requester)->SendMessage("RewardedVideoAdCaller"), 0); }
  // Opening the shop is an interstitial moment: the player waits it out.
  void OpenShop() {
    Find(kShop)->SetActive(true);
    // The shop needs these frames to start and bring up its ad. Checked at once, the loop below
    // could find nothing showing and end too early.
    Frames(2, kFrame);
    // The limit keeps an ad that never closes from hanging the test.
    const double end = Time::unscaledTime + AdSupply::kInterstitialSeconds + 1;
    while (AdOverlay::IsShowing() && Time::unscaledTime < end) Frames(1, kFrame);
  }
  // Skin07's counter: three videos unlock it.
  std::string Counter() { return std::string(kItems) + "/Skin07Video07/Video07"; }
  std::string CounterLabel() { return Find(Counter())->GetChild(0)->GetComponent<Text>()->text; }
};

TEST_F(RewardedRoadTest, FreeCoinsPaidAndSavedWhicheverNetworkIsTheFirstReady) {
  struct Row {
    const char* fill;
    const char* network;
  };
  // Each row gives ads to one network only, so the title tells which one the request reached. The
  // reward is 250 coins: 100 become 350.
  for (Row row : {Row{"D", "Network D"}, Row{"C", "Network C"}, Row{"E", "Network E"}}) {
    SCOPED_TRACE(row.fill);
    Restart();
    Configure(row.fill);
    LaunchToMainMenu();
    ASSERT_EQ(GlobalVariables::totalCoins, 100);
    Request(kFreeCoins);
    // Only the object's own name is stored, not its path, and the dispatch finds the receiver by
    // that name.
    EXPECT_EQ(PlayerPrefs::GetString("ObjectToFind"), "AdsMain");
    EXPECT_NE(AdOverlay::Title().find(std::string(row.network) + " · "), std::string::npos) << AdOverlay::Title();
    RunFor(kVideo, kFrame);
    EXPECT_EQ(GlobalVariables::totalCoins, 350);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 350);
    // The coins must be written to the file when they are paid, not merely held in memory until a
    // later save.
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(LogCount("Reward Received"), 1);
  }
}

TEST_F(RewardedRoadTest, ASecondRequestBeforeTheFirstVideoEndsTakesTheReward) {
  // The store holds one requester's name at a time. The first request writes AdsMain and network D
  // plays; a second later the counter writes its own name over it. When D's video ends the reward
  // follows the stored name, so the counter goes from 3 to 2 and the coins stay at 100.
  Configure("DC");
  LaunchToMainMenu();
  OpenShop();
  ASSERT_EQ(CounterLabel(), "3  Times");
  Request(kFreeCoins);
  RunFor(1, kFrame);
  Request(Counter());  // network D is busy; network C is asked and cannot show over it
  RunFor(kVideo, kFrame);
  EXPECT_EQ(GlobalVariables::totalCoins, 100) << "the free-coins requester was overwritten";
  EXPECT_EQ(CounterLabel(), "2  Times");
  EXPECT_EQ(PlayerPrefs::GetInt("VideoTimeSkin07"), 2);
}

TEST_F(RewardedRoadTest, ARewardAfterTheRequestersSceneIsGoneOnlyLogs) {
  Configure("D");
  LaunchToMainMenu();
  Request(kFreeCoins);
  // The free-coins object goes with its scene while the video is still playing. The stored name
  // then finds nobody, and the reward is logged but not paid.
  SceneManager::LoadScene("GamePlay");
  RunUntilScene("GamePlay");
  RunFor(kVideo, kFrame);
  EXPECT_TRUE(Logged("Reward Received"));
  EXPECT_EQ(GlobalVariables::totalCoins, 100);
  // Zero is what an unset key reads as: the coins were never saved in this run.
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 0);
}

TEST_F(RewardedRoadTest, WithoutInternetTheNoInternetPanelShowsAndNoNetworkIsAsked) {
  Configure("ABCDE");
  LaunchToMainMenu();
  // Sits on the requester itself, so it hears whatever the object is sent, whether a reward or the
  // no-video notice.
  auto* recorder = Find(kFreeCoins)->AddComponent<MessageRecorder>();
  const int loadsOfB = LogCount("network B: loading the reward-based video");
  ASSERT_EQ(loadsOfB, 1) << "at start-up";
  Application::SetInternetReachable(false);
  Request(kFreeCoins);
  EXPECT_TRUE(Logged("Sorry,No Internet"));
  EXPECT_TRUE(Find("AdsPersistent/RewardedVideoCaller/NoInternetPanel")->activeSelf());
  // The camera moves 100 units aside to where the panel lies, away from the menu.
  EXPECT_EQ(Camera::main()->position(), (Vec3{100, 0, 0}));
  EXPECT_FALSE(AdOverlay::IsShowing());
  RunFor(kVideo, kFrame);
  EXPECT_EQ(LogCount("network B: loading the reward-based video"), loadsOfB);
  EXPECT_TRUE(recorder->received.empty()) << "neither a reward nor the no-video notice";
  EXPECT_EQ(GlobalVariables::totalCoins, 100);
  Application::SetInternetReachable(true);
}

TEST_F(RewardedRoadTest, WithNoFillTheRequesterIsToldAndThePanelsCloseBringsTheMenuBack) {
  Configure("");
  LaunchToMainMenu();
  auto* recorder = Find(kFreeCoins)->AddComponent<MessageRecorder>();
  GameObject* canvas = Find("Canvas");
  // Off before the request and still off after the close: the panel has to remember which children
  // it hid and bring back just those, not switch the whole canvas on.
  ASSERT_FALSE(Find("Canvas/LoadingMenu")->activeSelf());
  Request(kFreeCoins);
  EXPECT_EQ(recorder->received, (std::vector<std::string>{"TempUnLock"}));
  GameObject* panel = Find("AdsPersistent/RewardedVideoCaller/NoVideoPanel");
  EXPECT_TRUE(panel->activeSelf());
  for (auto& child : canvas->children()) EXPECT_FALSE(child->activeSelf()) << child->name;
  EXPECT_EQ(Camera::main()->position(), (Vec3{100, 0, 0}));

  // The panel is a world object, so it is pressed through the camera, which at this point has
  // moved over to it.
  TapWorld(*panel->Find("Close"));
  EXPECT_TRUE(panel->activeSelf()) << "the panel closes 0.2 s after the press";
  RunFor(0.3f, kFrame);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Camera::main()->position(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(Find("Canvas/Menus")->activeSelf());
  EXPECT_TRUE(Find("Canvas/AdsMain")->activeSelf());
  EXPECT_FALSE(Find("Canvas/LoadingMenu")->activeSelf()) << "only what the panel hid comes back";
}

TEST_F(RewardedRoadTest, ACounterOfThreeVideosCountsDownAndUnlocksItsItemOnTheThird) {
  Configure("D");
  LaunchToMainMenu();
  OpenShop();
  EXPECT_EQ(Find(Counter())->GetChild(1)->GetComponent<Text>()->text, "  Watch Ad");
  // The label goes from 3 to 2 to 1 while the item stays locked. The third video, requested after
  // the loop, removes the counter and unlocks the item.
  for (const char* expected : {"2  Times", "1  Times"}) {
    Request(Counter());
    RunFor(kVideo, kFrame);
    EXPECT_EQ(CounterLabel(), expected);
    // The list counts from zero, so Skin07 is at index 6.
    EXPECT_EQ(GlobalVariables::shopItems[6].status, ShopCatalogue::kLocked);
  }
  Request(Counter());
  RunFor(kVideo, kFrame);
  EXPECT_EQ(Find(Counter()), nullptr) << "the counter is removed";
  EXPECT_EQ(PlayerPrefs::GetInt("Skin07Video07"), 1);
  EXPECT_NE(GlobalVariables::shopItems[6].status, ShopCatalogue::kLocked);
  // A counter's reward is its own countdown; the video pays no coins on top.
  EXPECT_EQ(GlobalVariables::totalCoins, 100);
}

TEST_F(RewardedRoadTest, StoredCountsAtShopStart) {
  struct Row {
    const char* what;
    int stored;
    bool bought;
    const char* label;  // null: the counter is gone
    int after;
  };
  // A stored zero is taken as no count yet and replaced by the full 3, while a negative count is
  // kept and shown as it is. An item already bought loses its counter, and its stored 3 is left
  // alone.
  for (Row row : {Row{"bought with coins", 3, true, nullptr, 3}, Row{"stored zero", 0, false, "3  Times", 3},
                  Row{"stored negative", -2, false, "-2  Times", -2}}) {
    SCOPED_TRACE(row.what);
    Restart();
    // Written before the launch, because the shop reads the stored count when it starts.
    PlayerPrefs::SetInt("VideoTimeSkin07", row.stored);
    if (row.bought) PlayerPrefs::SetInt("Skin07Video07", 1), PlayerPrefs::SetInt("Skin07Video07check", 1);
    Configure("");
    LaunchToMainMenu();
    OpenShop();
    GameObject* counter = Find(Counter());
    if (!row.label) {
      EXPECT_EQ(counter, nullptr);
    } else {
      ASSERT_NE(counter, nullptr);
      EXPECT_EQ(CounterLabel(), row.label);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("VideoTimeSkin07"), row.after);
  }
}

// Nothing new happens when a shop is built with a skin unlocked in an earlier
// run: no "item bought" sound, no analytics, and the counter stays at 0.
TEST_F(RewardedRoadTest, ASkinUnlockedEarlierIsRestoredSilentlyWheneverAShopIsBuilt) {
  struct Row {
    const char* what;
    bool recordHasIt;  // false: the run ended between the unlock flag's save and the record's
  };
  // The unlock flag and the item record are saved separately, so a run can end with only the flag
  // written. In both rows the item must come out owned, without the effects of a new purchase.
  for (Row row : {Row{"recorded", true}, Row{"flag only", false}}) {
    SCOPED_TRACE(row.what);
    Restart();
    PlayerPrefs::SetInt("Skin07Video07", 1);
    PlayerPrefs::SetInt("VideoTimeSkin07", 0);
    if (row.recordHasIt) PlayerPrefs::SetString("ShopItems", "3#0#0#0#0#0#2#0#0#0#0#0");
    Configure("");
    LaunchToMainMenu();
    // Looks the manager up on each call, so no pointer to it is held across the scene loads below.
    auto boughtSounds = [] { return SoundManager::Instance()->itemBought->startCount(); };
    OpenShop();
    EXPECT_EQ(Find(Counter()), nullptr) << "the counter is gone";
    EXPECT_EQ(GlobalVariables::shopItems[6].status, ShopCatalogue::kOwned);
    EXPECT_EQ(boughtSounds(), 0u) << "main shop";
    // The play scene builds its own shop on each arrival. The second load catches an unlock that
    // is repeated every time and not settled by the first.
    for (int load = 0; load < 2; ++load) {
      SceneManager::LoadScene("GamePlay");
      RunUntilScene("GamePlay");
      Frames(2, kFrame);
      EXPECT_EQ(boughtSounds(), 0u) << "play-scene load " << load;
    }
    EXPECT_EQ(LogCount("Item Bought#"), 0) << "no analytics";
    EXPECT_EQ(PlayerPrefs::GetInt("VideoTimeSkin07"), 0);
    EXPECT_EQ(GlobalVariables::shopItems[6].status, ShopCatalogue::kOwned);
  }
}

TEST_F(RewardedRoadTest, AVideoAfterTheCounterFinishedLeavesItAtZero) {
  Configure("D");
  LaunchToMainMenu();
  OpenShop();
  // The shop has already read its count, so the counter is still there to take a request although
  // the stored value is now 0. The video must remove it without taking the value down to -1.
  PlayerPrefs::SetInt("VideoTimeSkin07", 0);  // e.g. finished by a coin purchase's check flag
  Request(Counter());
  RunFor(kVideo, kFrame);
  EXPECT_EQ(Find(Counter()), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("VideoTimeSkin07"), 0);
}

// Closing the panel shows the main menu again; that is no new arrival there, so
// no main-menu interstitial follows.
TEST_F(RewardedRoadTest, ClosingANoVideoOrNoInternetPanelShowsNoInterstitial) {
  struct Row {
    const char* panel;
    bool online;
  };
  for (Row row : {Row{"NoVideoPanel", true}, Row{"NoInternetPanel", false}}) {
    SCOPED_TRACE(row.panel);
    Restart();
    Configure("A");  // only interstitials to give
    LaunchToMainMenu();
    // The run's first main-menu interstitial, waited out.
    RunFor(3 + AdSupply::kInterstitialSeconds + AdSupply::kLoadSeconds + 1, kFrame);
    ASSERT_FALSE(AdOverlay::IsShowing());
    const int waterfalls = LogCount("interstitial MainMenu");
    GameObject* panel = Find(std::string("AdsPersistent/RewardedVideoCaller/") + row.panel);
    // The second round checks that the panel, having hidden and restored the menu once, behaves
    // the same again.
    for (int round = 0; round < 2; ++round) {
      // The device is offline only while the panel is asked for and closed. It is online again
      // before the checks, so a missing connection does not explain the missing ad.
      Application::SetInternetReachable(row.online);
      Request(kFreeCoins);
      ASSERT_TRUE(panel->activeSelf());
      TapWorld(*panel->Find("Close"));
      RunFor(0.5f, kFrame);
      Application::SetInternetReachable(true);
      EXPECT_FALSE(panel->activeSelf());
      EXPECT_TRUE(Find("Canvas/AdsMain")->activeSelf());
      EXPECT_FALSE(AdOverlay::IsShowing()) << "round " << round << ": " << AdOverlay::Title();
    }
    // No ad on screen is not enough, since a waterfall could run and find nothing. The unchanged
    // count shows that none was started.
    EXPECT_EQ(LogCount("interstitial MainMenu"), waterfalls);
  }
}

}  // namespace
