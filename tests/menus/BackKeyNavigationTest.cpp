// The back key in the game's own scenes: in "MainScene" it closes the
// top-most pop-up, panel or menu and only on the bare main menu offers rate,
// then exit; in play it pauses and, from the pause pop-up, resumes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "menus/MenuManager.h"
#include "platform/app/LaunchOptions.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/device/Clock.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "shop/DailyRewardStreak.h"
#include "tests/play/PlayScene.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr const char* kMainButtons = "Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/";
constexpr const char* kPrivacyAccept = "Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept";

void PressControl(GameObject* control) {
  ASSERT_NE(control, nullptr);
  control->GetComponent<Button>()->OnClick();
}

void BackKeyPress() {
  Input::QueueBackKeyPress();
  Engine::Get().Frame(kFrame);
  Engine::Get().Frame(kFrame);
}

class MainSceneBackKeyTest : public TestEngine {
 public:
  // The boot scene for the objects of the whole run, then the main menu.
  void OpenMainScene() {
    OpenAfterBoot("MainScene");
    EXPECT_FALSE(Logged("broken reference"));
  }
  GameObject* At(const std::string& path) { return engine().FindByPath(path); }
  bool Shown(const std::string& path) {
    GameObject* o = At(path);
    return o && o->activeInHierarchy();
  }
  bool BackKeyPanelShown() { return Shown("BackKeyPanels/RatePanel") || Shown("BackKeyPanels/ExitPanel"); }
};

struct OpenCase {
  const char* what;
  std::function<void(MainSceneBackKeyTest&)> open;
  const char* shown;  // the path that is on while it is open
};

TEST_F(MainSceneBackKeyTest, ThePressClosesWhatIsOpenAndOffersNothingBeneath) {
  const OpenCase cases[] = {
      {"shop", [](auto& t) { PressControl(t.At(std::string(kMainButtons) + "ButtonShop")); }, "Canvas/Menus/ShopMain"},
      {"settings", [](auto& t) { PressControl(t.At(std::string(kMainButtons) + "ButtonSettings")); },
       "Canvas/PopUps/PopUpSettings"},
      {"records", [](auto& t) { PressControl(t.At(std::string(kMainButtons) + "ButtonRecords")); },
       "Canvas/PopUps/PopUpRecords"},
      {"message", [](auto&) { MenuManager::Instance()->ShowVideoNotAvailablePopup(); }, "Canvas/PopUps/PopUpMessage"},
      {"rate pop-up", [](auto& t) { MenuManager::Instance()->ShowPopUpMenu(t.At("Canvas/PopUps/PopUpRate")); },
       "Canvas/PopUps/PopUpRate"},
      {"promotion page", [](auto& t) { PressControl(t.At("Canvas/PromoViews/MoreApps/MoreAppsButton")); },
       "Canvas/PromoViews/MoreApps/Page"},
      {"promotion window", [](auto& t) { PressControl(t.At("Canvas/PromoViews/ButtonPromo")); }, "Canvas/PromoViews/PromoWindow"},
      {"no-video panel", [](auto& t) { t.At("AdsPersistent/RewardedVideoCaller")->SendMessage("ShowRewardedAd"); },
       "AdsPersistent/RewardedVideoCaller/NoVideoPanel"},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    LaunchOptions::Current().adsFill = "";  // no video for the rewarded request
    OpenMainScene();
    PressControl(At(kPrivacyAccept));
    c.open(*this);
    RunFor(1.5f, kFrame);
    ASSERT_TRUE(Shown(c.shown));
    BackKeyPress();
    RunFor(1.5f, kFrame);
    EXPECT_FALSE(Shown(c.shown));
    EXPECT_FALSE(BackKeyPanelShown()) << "the rate panel is not put on top of it";
    EXPECT_EQ(PlayerPrefs::GetInt("escbtn"), 0);
  }
}

TEST_F(MainSceneBackKeyTest, EachPressClosesTheTopMostUntilTheBareMenuOffersRate) {
  LaunchOptions::Current().adsFill = "";  // the shop's free coins find no video
  OpenMainScene();
  ASSERT_TRUE(Shown("Canvas/PopUps/PrivacyDialog/Dialog")) << "the run's first arrival";
  BackKeyPress();
  EXPECT_FALSE(Shown("Canvas/PopUps/PrivacyDialog/Dialog"));
  EXPECT_FALSE(BackKeyPanelShown());

  PressControl(At(std::string(kMainButtons) + "ButtonShop"));
  PressControl(At("Canvas/Menus/ShopMain/AnimationHolder/ButtonFreeCoins"));
  ASSERT_TRUE(Shown("AdsPersistent/RewardedVideoCaller/NoVideoPanel"));
  BackKeyPress();
  RunFor(0.5f, kFrame);
  EXPECT_FALSE(Shown("AdsPersistent/RewardedVideoCaller/NoVideoPanel"));
  EXPECT_TRUE(Shown("Canvas/Menus/ShopMain")) << "back under the panel";
  BackKeyPress();
  EXPECT_FALSE(Shown("Canvas/Menus/ShopMain"));
  EXPECT_TRUE(Shown("Canvas/Menus/MainMenu"));
  EXPECT_FALSE(BackKeyPanelShown());
  BackKeyPress();
  EXPECT_TRUE(Shown("BackKeyPanels/RatePanel")) << "the bare main menu";
  BackKeyPress();
  EXPECT_FALSE(BackKeyPanelShown());
  EXPECT_EQ(PlayerPrefs::GetInt("escbtn"), 0);
}

TEST_F(MainSceneBackKeyTest, TheDailyRewardSlidesOutAndThenTheMenuIsBare) {
  PlayerPrefs::SetString("VremeQuit", DailyRewardStreak::VremeQuitText(*LocalDateTime::ParseIso("2024-03-14 12:00:00")));
  PlayerPrefs::SetInt("LevelReward", 2);
  ASSERT_TRUE(Clock::SetStart(std::string("2024-03-15 12:00:00")));
  OpenMainScene();
  Animator* popUp = At("Canvas/PopUps/DailyReward")->GetComponent<Animator>();
  EXPECT_EQ(popUp->GetCurrentStateName(), "Hidden") << "it waits for the privacy dialog";
  PressControl(At(kPrivacyAccept));
  Frames(1, kFrame);
  ASSERT_EQ(popUp->GetCurrentStateName(), "DailyRewardArrival");
  BackKeyPress();
  EXPECT_EQ(popUp->GetCurrentStateName(), "DailyRewardDeparting");
  EXPECT_FALSE(BackKeyPanelShown());
  RunFor(1, kFrame);
  BackKeyPress();
  EXPECT_TRUE(Shown("BackKeyPanels/RatePanel"));
}

// --- In play ---

class PlayBackKeyTest : public PlayScene {};

TEST_F(PlayBackKeyTest, BackPausesAndFromThePauseResumes) {
  LoadPlay();
  TapCentre();
  GameObject* pause = Find("Canvas/PopUps/PopUpPause");
  BackKeyPress();
  EXPECT_TRUE(pause->activeInHierarchy());
  EXPECT_EQ(Time::timeScale, 0);
  RunFor(1, kFrame);
  BackKeyPress();
  EXPECT_EQ(Time::timeScale, 1) << "resumed";
  RunFor(1.5f, kFrame);
  EXPECT_FALSE(pause->activeInHierarchy());
  BackKeyPress();
  EXPECT_TRUE(pause->activeInHierarchy()) << "and pauses again";
}

TEST_F(PlayBackKeyTest, BackClosesTheInPlayShopAndFromGameOverGoesHome) {
  LoadPlay();
  PressControl(Find("Canvas/HUD/ButtonShop"));
  Frames(2, kFrame);
  ASSERT_TRUE(Find("Canvas/ShopGamePlay")->activeInHierarchy());
  ASSERT_FALSE(RotateSpinner::canRotate);
  BackKeyPress();
  EXPECT_FALSE(Find("Canvas/ShopGamePlay")->activeInHierarchy());
  EXPECT_TRUE(RotateSpinner::canRotate);
  EXPECT_FALSE(Find("Canvas/PopUps/PopUpPause")->activeInHierarchy()) << "the shop only closes";

  TapCentre();
  spinner().ButtonEndClicked(Find("Canvas/PopUps/PopUpGameOver"));
  RunFor(2, kFrame);
  ASSERT_TRUE(Find("Canvas/PopUps/PopUpGameOver")->activeInHierarchy());
  BackKeyPress();
  RunFor(1.5f, kFrame);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MainScene");
}

}  // namespace
