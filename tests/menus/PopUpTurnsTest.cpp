// The screens that open by themselves in the real main scene take turns: the
// privacy dialog first, then the daily reward, then the rate offer, never one
// over another nor over an advertisement; the main menu's interstitial never
// comes while the privacy dialog waits for the player, and comes after it.
#include "progress/PopUpTurns.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSupply.h"
#include "platform/anim/Animator.h"
#include "platform/app/LaunchOptions.h"
#include "platform/core/SceneLoader.h"
#include "platform/device/Clock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "shop/DailyRewardStreak.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr const char* kPrivacy = "Canvas/PopUps/PrivacyDialog/Dialog";
constexpr const char* kPrivacyAccept = "Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept";
constexpr const char* kDailyReward = "Canvas/PopUps/DailyReward";
constexpr const char* kCollect = "Canvas/PopUps/DailyReward/AnimationHolder/Body/ButtonCollect";
constexpr const char* kRate = "Canvas/PopUps/PopUpRate";
// Counted up, paused on and slid out: comfortably past its end.
constexpr float kCollectAndLeave = 2.0f;
constexpr float kInterstitialDelay = 3.0f;

class PopUpTurnsTest : public TestEngine {
 protected:
  void SetUp() override {
    TestEngine::SetUp();
    LaunchOptions::Current().adsFill = "ABCDE";
  }
  // The last visit was yesterday: the daily reward is offered.
  void ComeBackTheNextDay() {
    PlayerPrefs::SetString("VremeQuit", DailyRewardStreak::VremeQuitText(*LocalDateTime::ParseIso("2024-03-14 12:00:00")));
    PlayerPrefs::SetInt("LevelReward", 2);
    ASSERT_TRUE(Clock::SetStart(std::string("2024-03-15 12:00:00")));
  }
  void OpenMainScene() {
    if (SceneManager::ActiveSceneName().empty()) {
      SceneManager::LoadScene("Splash");
      Frames(2, kFrame);
    }
    SceneManager::LoadScene("MainScene");
    Frames(2, kFrame);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "MainScene");
  }
  GameObject* At(const std::string& path) { return engine().FindByPath(path); }
  bool Shown(const std::string& path) {
    GameObject* o = At(path);
    return o && o->activeInHierarchy();
  }
  void Press(const std::string& path) {
    GameObject* control = At(path);
    ASSERT_NE(control, nullptr) << path;
    control->GetComponent<Button>()->OnClick();
  }
  std::string DailyState() { return At(kDailyReward)->GetComponent<Animator>()->GetCurrentStateName(); }
  bool RateOpen() { return Shown(kRate) && At(kRate)->GetComponent<Animator>()->GetBool("IsOpen"); }
  bool AdShown() { return AdOverlay::IsShowing(); }
  // Runs frames until `ready` holds or `seconds` pass; whether it held.
  template <class Pred>
  bool RunUntil(Pred ready, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (ready()) return true;
      Frames(1, kFrame);
    }
    return ready();
  }
};

TEST_F(PopUpTurnsTest, PrivacyThenDailyRewardThenTheInterstitialOneAtATime) {
  ComeBackTheNextDay();
  OpenMainScene();
  ASSERT_TRUE(Shown(kPrivacy));
  EXPECT_EQ(DailyState(), "Hidden") << "the daily reward waits behind nothing";

  // Long past the interstitial's delay, the player still reading.
  bool adCameEarly = false, dailyCameEarly = false;
  for (float t = 0; t < kInterstitialDelay + 2; t += kFrame) {
    Frames(1, kFrame);
    adCameEarly |= AdShown();
    dailyCameEarly |= DailyState() != "Hidden";
  }
  EXPECT_FALSE(adCameEarly) << "no advertisement before the privacy notice is read";
  EXPECT_FALSE(dailyCameEarly);
  EXPECT_TRUE(Shown(kPrivacy));

  Press(kPrivacyAccept);
  Frames(1, kFrame);
  EXPECT_FALSE(Shown(kPrivacy));
  EXPECT_EQ(DailyState(), "DailyRewardArrival") << "next in line";
  RunFor(2, kFrame);
  EXPECT_FALSE(AdShown()) << "nor over the daily reward";

  Press(kCollect);
  bool adOverTheReward = false;
  for (float t = 0; t < kCollectAndLeave && !AdShown(); t += kFrame) {
    Frames(1, kFrame);
    adOverTheReward |= AdShown() && DailyState() == "DailyRewardArrival";
  }
  EXPECT_FALSE(adOverTheReward);
  EXPECT_TRUE(AdShown()) << "the main menu's interstitial comes once the reward has slid away";
  EXPECT_EQ(DailyState(), "DailyRewardDeparting");
  EXPECT_TRUE(Logged("interstitial MainMenu: waits for the screens that opened by themselves"));
}

TEST_F(PopUpTurnsTest, TheMainMenuInterstitialComesAfterThePrivacyDialogNotBeforeItsDelay) {
  struct Case {
    float readFor;     // seconds the player spends on the privacy dialog
    float adComesIn;   // seconds after the accept until the advertisement
  };
  const Case cases[] = {
      {1.0f, kInterstitialDelay - 1.0f},  // accepted early: the usual delay still holds
      {kInterstitialDelay + 2, 0},        // accepted late: at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.readFor);
    TearDown();
    SetUp();
    OpenMainScene();
    RunFor(c.readFor, kFrame);
    ASSERT_FALSE(AdShown());
    Press(kPrivacyAccept);
    if (c.adComesIn > 0) {
      RunFor(c.adComesIn - 0.2f, kFrame);
      EXPECT_FALSE(AdShown()) << "not before the menu's delay";
    }
    EXPECT_TRUE(RunUntil([&] { return AdShown(); }, 0.4f));
  }
}

TEST_F(PopUpTurnsTest, OnAReturnTheRateOfferWaitsForTheDailyRewardAndTheAdvertisement) {
  struct Case {
    const char* fill;
    bool daily;
  };
  const Case cases[] = {{"", true}, {"ABCDE", false}, {"ABCDE", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("fill ") + c.fill + (c.daily ? ", daily reward" : ""));
    TearDown();
    SetUp();
    LaunchOptions::Current().adsFill = c.fill;
    OpenMainScene();
    Press(kPrivacyAccept);
    RunFor(kInterstitialDelay + AdSupply::kInterstitialSeconds + 0.5f, kFrame);
    ASSERT_FALSE(AdShown());

    PlayerPrefs::SetInt("appStartedNumber", 7);
    if (c.daily) ComeBackTheNextDay();
    OpenMainScene();  // back from play
    bool rateOverSomething = false;
    bool rateOpened = RunUntil([&] {
      rateOverSomething |= RateOpen() && (AdShown() || DailyState() == "DailyRewardArrival");
      if (DailyState() == "DailyRewardArrival" && !AdShown()) Press(kCollect);
      return RateOpen();
    }, AdSupply::kInterstitialSeconds + kCollectAndLeave + 1);
    EXPECT_TRUE(rateOpened);
    EXPECT_FALSE(rateOverSomething);
    EXPECT_EQ(PlayerPrefs::GetInt("appStartedNumber"), 0);
  }
}

// A screen unloaded while it waits gives up its place: the next scene's
// screens are not held up by it.
TEST_F(PopUpTurnsTest, APlaceInLineEndsWithItsHolder) {
  GameObject& holder = MakeObject("Holder");
  auto* component = holder.AddComponent<Button>();
  PopUpTurns::Join(AutoScreen::DailyReward, *component);
  GameObject& next = MakeObject("Next");
  PopUpTurns::Join(AutoScreen::Rate, *next.AddComponent<Button>());
  EXPECT_TRUE(PopUpTurns::IsTurnOf(AutoScreen::DailyReward));
  EXPECT_FALSE(PopUpTurns::IsTurnOf(AutoScreen::Rate));
  engine().Destroy(&holder);
  Frames(1, kFrame);
  EXPECT_FALSE(PopUpTurns::InLine(AutoScreen::DailyReward));
  EXPECT_TRUE(PopUpTurns::IsTurnOf(AutoScreen::Rate));
  PopUpTurns::Leave(AutoScreen::Rate);
  EXPECT_FALSE(PopUpTurns::AnyInLine());
}

}  // namespace
