// The game's own scene files driven headlessly: the boot bar and start count,
// the way to the main menu without an overlay, a mode start to play with the
// overlay arriving and departing, and back.
#include <gtest/gtest.h>

#include <set>

#include "ads/ClickedDetactorAds.h"
#include "menus/MenuManager.h"
#include "menus/SplashScene.h"
#include "menus/Transition.h"
#include "platform/anim/Animator.h"
#include "platform/app/LaunchOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/GlobalVariables.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr float kFrame = 1.0f / 60;

int CountOf(const std::string& text, const std::string& fragment) {
  int n = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

class SceneFlowTest : public TestEngine {
 protected:
  // The engine starts the game the way the program does: scene 0.
  void Launch() {
    SceneManager::LoadScene(0);
    Frames(2, kFrame);  // loaded at the end of the first frame, started in the second
  }
  // A new process over the same preference store.
  void Relaunch() {
    Engine::Shutdown();
    StaticReset::ResetAll();
    Time::Reset();
    Launch();
  }
  GameObject* Overlay() { return Engine::Get().FindByPath("Transition/Overlay"); }
  Animator* OverlayAnimator() { return Overlay()->GetChild(0)->GetComponent<Animator>(); }
  void RunUntilScene(const std::string& name, float limit = 5) {
    double end = Time::unscaledTime + limit;
    while (SceneManager::ActiveSceneName() != name && Time::unscaledTime < end) Frames(1, kFrame);
    ASSERT_EQ(SceneManager::ActiveSceneName(), name);
  }
  int Loads(const std::string& scene) { return CountOf(Log::Captured(), "Scene loaded: " + scene); }
};

TEST_F(SceneFlowTest, StartCountBeginsAtOneAndGrowsByOnePerLaunch) {
  Launch();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");
  EXPECT_EQ(PlayerPrefs::GetInt("appStartedNumber"), 1);
  EXPECT_EQ(FindObjectOfType<SplashScene>()->appStartedNumber, 1);
  Relaunch();
  EXPECT_EQ(PlayerPrefs::GetInt("appStartedNumber"), 2);
  PlayerPrefs::SetInt("appStartedNumber", 5);
  Relaunch();
  EXPECT_EQ(PlayerPrefs::GetInt("appStartedNumber"), 6);
}

TEST_F(SceneFlowTest, BootBarTakesTwentyStepsThenLoadsTheMainSceneOnce) {
  Launch();
  SplashScene* splash = FindObjectOfType<SplashScene>();
  ASSERT_NE(splash, nullptr);
  std::vector<float> shown{splash->myProgress};
  double requestedAt = -1;
  while (SceneManager::ActiveSceneName() == "Splash" && Time::time < 3) {
    Frames(1, kFrame);
    if (SceneManager::ActiveSceneName() != "Splash") {
      requestedAt = Time::time;
      break;
    }
    if (splash->myProgress != shown.back()) shown.push_back(splash->myProgress);
    ASSERT_TRUE(splash->progressBar);
    EXPECT_EQ(splash->progressBar->fillAmount, splash->myProgress) << "the bar shows each step";
  }
  ASSERT_EQ(shown.size(), 20u) << "the first step comes with the start";
  for (size_t i = 0; i < 20; ++i) EXPECT_NEAR(shown[i], 0.05f * (i + 1), 1e-5f) << i;
  EXPECT_GT(shown.back(), 1.0f) << "single precision ends just above 1";
  EXPECT_GT(requestedAt, 0.99);
  EXPECT_LT(requestedAt, 1.1);
  RunFor(2, kFrame);
  EXPECT_EQ(Loads("MainScene"), 1);
}

TEST_F(SceneFlowTest, LaunchReachesTheMainMenuWithoutShowingTheOverlay) {
  Launch();
  ASSERT_NE(Overlay(), nullptr);
  bool overlaySeen = false;
  for (int i = 0; i < 150; ++i) {
    Frames(1, kFrame);
    overlaySeen = overlaySeen || Overlay()->activeInHierarchy();
  }
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MainScene");
  EXPECT_FALSE(overlaySeen);
  EXPECT_TRUE(Transition::allowTransition);
  EXPECT_NE(MenuManager::Instance(), nullptr);
  EXPECT_NE(Transition::Instance(), nullptr) << "the overlay lives on across the load";
  EXPECT_FALSE(Logged("ALLRIGHTY THEN"));
}

int ComponentsOfType(const GameObject& object, const std::string& type) {
  int n = 0;
  for (const auto& c : object.components()) n += c->Type().name == type;
  for (const auto& child : object.children()) n += ComponentsOfType(*child, type);
  return n;
}

// The older home's intro button loads the boot scene again: what lives for the
// whole run stays single, no network starts again, and the coins the run holds
// are not read over from the store.
TEST_F(SceneFlowTest, TheBootSceneLoadedAgainMakesNoSecondCopies) {
  LaunchOptions::Current().fpsCounter = true;
  LaunchOptions::Current().remote["block_ad"] = true;  // the networks start
  PlayerPrefs::SetInt("TotalCoins", 500);
  Launch();
  RunUntilScene("MainScene");
  const std::string networkBStart = "network B: loading the reward-based video";
  ASSERT_EQ(CountOf(Log::Captured(), networkBStart), 1);
  SceneManager::LoadScene("Scene1");
  RunUntilScene("Scene1");
  GlobalVariables::totalCoins = 777;  // earned in play, not stored yet

  FindObject("ButtonIntro")->GetComponent<ClickedDetactorAds>()->Click();
  RunUntilScene("Splash");
  RunUntilScene("MainScene");
  for (const char* type : {"GlobalVariables", "AdsIds", "NetworkBAds", "NetworkCBridge", "NetworkEBridge",
                           "NetworkAListener", "WatchVideo", "Data", "Transition", "FpsCounterOption"}) {
    int count = 0;
    for (Scene* scene : Engine::Get().LoadedScenes())
      for (const auto& root : scene->roots) count += ComponentsOfType(*root, type);
    EXPECT_EQ(count, 1) << type;
  }
  EXPECT_EQ(CountOf(Log::Captured(), networkBStart), 1) << "network B started once";
  EXPECT_EQ(GlobalVariables::totalCoins, 777);
}

}  // namespace
