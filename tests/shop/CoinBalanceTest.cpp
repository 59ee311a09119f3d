// The coin balance on the real main menu: it shows what the player holds,
// follows every change, and greets a rise (the daily reward, the free coins
// of a video) with "+Coins" and the amount gained once nothing lies over the
// menu; a spend or an arrival is shown without it.
#include "shop/CoinBalance.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/device/Clock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/GlobalVariables.h"
#include "shop/DailyRewardStreak.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr const char* kPill = "Canvas/Menus/MainMenu/CoinsHolder";

class CoinBalanceTest : public TestEngine {
 public:
  void Open(bool dailyReward) {
    PlayerPrefs::SetInt("TotalCoins", 1000);
    if (dailyReward) {
      PlayerPrefs::SetString("VremeQuit",
                             DailyRewardStreak::VremeQuitText(*LocalDateTime::ParseIso("2024-03-14 12:00:00")));
      PlayerPrefs::SetInt("LevelReward", 1);
      ASSERT_TRUE(Clock::SetStart(std::string("2024-03-15 12:00:00")));
    }
    OpenAfterBoot("MainScene");
    Press("Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept");
    Frames(2, kFrame);
  }
  void Wait(float seconds) { RunFor(seconds, kFrame); }
  GameObject* At(const std::string& path) { return engine().FindByPath(path); }
  void Press(const std::string& path) {
    GameObject* control = At(path);
    ASSERT_NE(control, nullptr) << path;
    control->GetComponent<Button>()->OnClick();
  }
  std::string Shown() { return At(std::string(kPill) + "/Coins")->GetComponent<Text>()->text; }
  std::string Gain() { return At(std::string(kPill) + "/+CoinsHolder/AnimationHolder/PlusText")->GetComponent<Text>()->text; }
  std::string PlusState() {
    return At(std::string(kPill) + "/+CoinsHolder/AnimationHolder")->GetComponent<Animator>()->GetCurrentStateName();
  }
};

TEST_F(CoinBalanceTest, TheMainMenuShowsTheBalanceAndGreetsEveryRise) {
  struct Case {
    const char* what;
    bool dailyReward;
    std::function<void(CoinBalanceTest&)> change;
    float coveredFor;  // seconds a pop-up or the video still lies over the menu after the change
    int balance;
    const char* gain;  // null: no "+Coins"
  };
  const Case cases[] = {
      {"the daily reward", true,
       [](auto& t) { t.Press("Canvas/PopUps/DailyReward/AnimationHolder/Body/ButtonCollect"); }, 0.5f, 1200, "+200"},
      {"free coins for a video", false,
       [](auto& t) {
         t.Wait(2);  // the networks have a video by then
         t.Press("Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/ButtonFreeCoins");
       }, 1, 1250, "+250"},
      {"a spend", false, [](auto&) { GlobalVariables::totalCoins -= 500; }, 0, 500, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Open(c.dailyReward);
    EXPECT_EQ(Shown(), "1000") << "what the player holds, from the first frame";
    EXPECT_EQ(PlusState(), "Hidden") << "an arrival is no rise";

    c.change(*this);
    if (c.coveredFor > 0) {
      RunFor(c.coveredFor, kFrame);
      EXPECT_EQ(Shown(), "1000") << "behind it the rise would go unseen";
      EXPECT_EQ(PlusState(), "Hidden");
      RunFor(8, kFrame);  // counted up and slid away, or played to the end
    }
    Frames(1, kFrame);
    EXPECT_EQ(Shown(), std::to_string(c.balance));
    if (c.gain) {
      EXPECT_EQ(PlusState(), "+Coins");
      EXPECT_EQ(Gain(), c.gain);
    } else {
      EXPECT_EQ(PlusState(), "Hidden");
    }
  }
}

// What changes while the menu is hidden (a purchase, or free coins in the
// shop, which greets them itself) is shown as it stands when the menu comes
// back, with no "+Coins" for it.
TEST_F(CoinBalanceTest, AChangeWhileTheMenuIsHiddenIsShownOnItsReturn) {
  Open(false);
  GameObject* menu = At("Canvas/Menus/MainMenu");
  menu->SetActive(false);
  GlobalVariables::totalCoins = 2000;
  Frames(1, kFrame);
  menu->SetActive(true);
  Frames(1, kFrame);
  EXPECT_EQ(Shown(), "2000");
  EXPECT_EQ(PlusState(), "Hidden");
}

}  // namespace
