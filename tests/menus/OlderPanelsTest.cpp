// The pause pop-up's close step and buttons, and the loading scene's feed,
// on small scenes built here.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/ClickedDetactorAds.h"
#include "ads/WatchVideo.h"
#include "menus/Paused_Menu.h"
#include "menus/Preload.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/world/Camera.h"
#include "tests/support/TestEngine.h"

namespace {

using json = nlohmann::json;

// Checks the pause pop-up's Paused_Menu and the loading scene's PreloadProgress on a scene
// assembled in SetUp. The pause button's Paused_Fun opens the pop-up; PanelOff waits and then
// closes it, and the three ways out add a scene change after that. Closing works through shared
// state that SetUp or the test prepares first: WatchVideo's camera position and canvas name, the
// "pause" preference and the time scale. Pop-up and canvas children are looked up by path on each
// use, while the camera and the pause button are kept as pointers, good until the scene changes.
class OlderPanelsTest : public TestEngine {
 protected:
  void SetUp() override {
    TestEngine::SetUp();
    // Placed away from the position set in WatchVideo below, so a close that fails to move the
    // camera back shows up.
    camera_ = SceneLoader::InstantiateJson({{"name", "Main Camera"}, {"position", {100, 0, 0}}, {"components", {{{"type", "Camera"}}}}},
                                           nullptr, "t");
    // Both children start off, so a test can tell whether closing switched them on.
    SceneLoader::InstantiateJson({{"name", "Canvas"}, {"children", {{{"name", "Menu"}, {"active", false}}, {{"name", "Hud"}, {"active", false}}}}},
                                 nullptr, "t");
    pauseButton_ = SceneLoader::InstantiateJson(
        {{"name", "PauseButton"}, {"components", {{{"type", "Paused_Menu"}, {"pauseBtn", "PauseButton"}},
                                                   {{"type", "ClickedDetactorAds"}, {"TragetObject", "PauseButton"}, {"SendMessageToTraget", "Paused_Fun"}}}}},
        nullptr, "t");
    // The pop-up has a Paused_Menu of its own, separate from the pause button's. Its pauseBtn
    // names the button, which closing the pop-up has to switch on again.
    SceneLoader::InstantiateJson({{"name", "RewardedVideoCaller"}, {"children", {{{"name", "NoVideo"}, {"active", false}},
                                                                                  {{"name", "NoInternet"}, {"active", false}},
                                                                                  {{"name", "PausePopUp"}, {"active", false}, {"components", {{{"type", "Paused_Menu"}, {"pauseBtn", "PauseButton"}}}}}}}},
                                 nullptr, "t");
    WatchVideo::initialCamerPosition = {0, 0, -10};
    // Stored as if the game were paused, so that the 0 found after closing is a real change.
    PlayerPrefs::SetInt("pause", 1);
  }
  GameObject& PopUp() { return *Engine::Get().FindByPath("RewardedVideoCaller/PausePopUp"); }
  Paused_Menu& PopUpMenu() { return *PopUp().GetComponent<Paused_Menu>(); }
  // "On" means the click detector is enabled; the button's object itself stays active throughout.
  bool PauseButtonOn() { return pauseButton_->GetComponent<ClickedDetactorAds>()->enabled(); }
  bool CanvasChildOn(const char* name) { return Engine::Get().FindByPath(std::string("Canvas/") + name)->activeSelf(); }
  GameObject* camera_ = nullptr;
  GameObject* pauseButton_ = nullptr;
};

TEST_F(OlderPanelsTest, PauseButtonOpensThePopUpAndSwitchesItselfOff) {
  pauseButton_->SendMessage("Paused_Fun");
  EXPECT_TRUE(PopUp().activeSelf());
  EXPECT_FALSE(PauseButtonOn());
  EXPECT_TRUE(Logged("Paused Fun Activate"));
}

TEST_F(OlderPanelsTest, CloseWithNoCanvasNamedOnlyBringsTheCameraBackAndClosesThePopUp) {
  // With this value the close leaves the canvas alone, so Menu and Hud must still be off at the
  // end.
  WatchVideo::nameOfCanvas = "none";
  pauseButton_->SendMessage("Paused_Fun");
  Time::timeScale = 0.5f;
  PopUpMenu().PanelOff();
  // At half speed 0.35 s of real time is 0.175 s of game time, just short of the 0.2 s wait. The
  // further 0.1 s brings it to 0.225 s, and the pop-up closes.
  RunFor(0.35f);  // 0.2 s of game time at half speed
  EXPECT_TRUE(PopUp().activeSelf()) << "0.2 s of game time first";
  RunFor(0.1f);
  EXPECT_EQ(camera_->WorldPosition(), (Vec3{0, 0, -10}));
  EXPECT_FALSE(PopUp().activeSelf());
  EXPECT_FALSE(CanvasChildOn("Menu"));
  EXPECT_FALSE(CanvasChildOn("Hud"));
  EXPECT_TRUE(PauseButtonOn());
  EXPECT_EQ(PlayerPrefs::GetInt("pause"), 0);
  EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(OlderPanelsTest, CloseWithACanvasNamedShowsItsChildrenAgain) {
  WatchVideo::nameOfCanvas = "Canvas";
  PopUp().SetActive(true);
  // Calls the closing step directly, so its effects are there at once without the wait that
  // PanelOff puts before it.
  PopUpMenu()._delay();
  EXPECT_TRUE(CanvasChildOn("Menu"));
  EXPECT_TRUE(CanvasChildOn("Hud"));
  EXPECT_FALSE(PopUp().activeSelf());
}

TEST_F(OlderPanelsTest, WaysOutCloseFirstAndChangeSceneASecondAfterThePress) {
  struct Case { void (Paused_Menu::*press)(); int from; const char* expected; } cases[] = {
      {&Paused_Menu::Back_Fun, 3, "GamePlay"}, {&Paused_Menu::Restart_Fun, 3, "MainMenu"}, {&Paused_Menu::Home_Fun, 2, "Scene1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    TearDown();
    SetUp();
    Scene* here = Engine::Get().ActiveScene();
    // The destination follows from the scene's list position. From 3, Back goes one down to 2,
    // "GamePlay", and Restart stays at 3, "MainMenu"; Home leads to "Scene1".
    here->buildIndex = c.from;
    PopUp().SetActive(true);
    (PopUpMenu().*c.press)();
    // Three moments are checked after the press: the pop-up is closed at 0.25 s, the old scene is
    // still active at 0.95 s, and the new one is there at 1.05 s.
    RunFor(0.25f);
    EXPECT_FALSE(PopUp().activeSelf());
    RunFor(0.7f);
    EXPECT_EQ(Engine::Get().ActiveScene(), here);
    RunFor(0.1f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), c.expected);
  }
}

TEST_F(OlderPanelsTest, ButtonsSwitchOffTheirCollidersDetectorsAndButtons) {
  GameObject* b = SceneLoader::InstantiateJson(
      {{"name", "B"}, {"components", {{{"type", "BoxCollider2D"}}, {{"type", "ClickedDetactorAds"}}, {{"type", "Button"}}}}}, nullptr, "t");
  GameObject* plain = SceneLoader::InstantiateJson({{"name", "Plain"}}, nullptr, "t");
  Paused_Menu& menu = PopUpMenu();
  // One entry has all three components, one has none and one refers to nothing; the last two must
  // be passed over without stopping the loop.
  menu.Buttons = {ObjectRef(b), ObjectRef(plain), ObjectRef()};
  menu.DisableAllButtons();
  EXPECT_TRUE(Logged("cross button + resume"));
  EXPECT_FALSE(b->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(b->GetComponent<ClickedDetactorAds>()->enabled());
  EXPECT_FALSE(b->GetComponent<Button>()->enabled());
  menu.EnableAllButons();
  EXPECT_TRUE(b->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(b->GetComponent<ClickedDetactorAds>()->enabled());
  EXPECT_TRUE(b->GetComponent<Button>()->enabled());
}

TEST_F(OlderPanelsTest, ALoadingFeedForASceneThatCannotBePreparedLeavesTheLoaderWaiting) {
  SceneLoader::InstantiateJson({{"name", "Feed"}, {"components", {{{"type", "PreloadProgress"}, {"sceneName", "Nowhere"}}}}}, nullptr, "t");
  // Three seconds leave ample time for progress, yet both statics must keep their starting values
  // because the named scene cannot be prepared.
  RunFor(3);
  EXPECT_TRUE(Logged("\"Nowhere\" is not in the scene list; the loader stays"));
  EXPECT_FALSE(Preload::loadingFinished);
  EXPECT_EQ(Preload::currentProgress, 0);
}

}  // namespace
