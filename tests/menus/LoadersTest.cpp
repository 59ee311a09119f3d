// The small loaders of the older scene set and the transition component, in
// a content folder of their own so the scene list is under the test's control.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "menus/AnimEvents.h"
#include "menus/IntroLoading.h"
#include "menus/Preload.h"
#include "menus/SceneSwitch.h"
#include "menus/Transition.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneLoader.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

const char* kOverlay = R"({"name": "Transition", "components": [{"type": "Transition"}], "children": [
  {"name": "Anchor"},
  {"name": "Overlay", "active": false, "children": [
    {"name": "AnimationHolder", "components": [{"type": "AnimEvents"}, {"type": "Animator", "controller": {
      "states": [{"name": "Idle"}, {"name": "TransitionArriving"}, {"name": "TransitionDeparting"}]}}]}]}]})";

class LoadersTest : public TestEngine {
 protected:
  void SetUp() override {
    TestEngine::SetUp();
    content_.emplace("spinner-loaders");
    Write("scenes.json", R"({"scenes": ["Splash", "Second", "MainMenu", "Loading", "Older"]})");
    Write("Splash.json", std::string(R"({"objects": [)") + kOverlay + "]}");
    for (const char* name : {"Second", "MainMenu", "Loading"}) Write(std::string(name) + ".json", R"({"objects": []})");
    SceneList::Reload();
  }
  void TearDown() override {
    TestEngine::TearDown();
    content_.reset();
  }
  void Write(const std::string& file, const std::string& text) { content_->Write(file, text); }
  // An older scene carrying `component`, loaded as the game would.
  void LoadOlderScene(const std::string& objectsJson) {
    Write("Older.json", R"({"objects": [)" + objectsJson + "]}");
    SceneManager::LoadScene("Older");
    Frames(2);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Older");
  }
  std::optional<ContentFolder> content_;
};

TEST_F(LoadersTest, SceneSwitchSetsTheOlderSoundFlagAtOnceAndLoadsPositionOneLater) {
  PlayerPrefs::SetInt("sounds", 0);
  LoadOlderScene(R"({"name": "Switch", "components": [{"type": "SceneSwitch", "time": 2}]})");
  EXPECT_EQ(PlayerPrefs::GetInt("sounds"), 1);
  RunFor(1.9f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Older");
  RunFor(0.2f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
}

TEST_F(LoadersTest, PreloadWaitsForProgressAndPermissionThenLoadsTheOlderMainMenu) {
  LoadOlderScene(R"({"name": "Loader", "components": [{"type": "Preload"}]})");
  RunFor(3);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Older") << "progress never raised: it stays";
  Preload::currentProgress = 1;
  RunFor(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Older") << "not yet allowed to leave";
  Preload::loadingFinished = true;
  Frames(2);
  Preload* preload = FindObjectOfType<Preload>();
  ASSERT_NE(preload, nullptr);
  EXPECT_FALSE(preload->progress) << "0.2 s pass before the load";
  RunFor(0.45f);  // the wait, then the background load's stages
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
}

TEST_F(LoadersTest, EventHooksLoadTheirScenes) {
  struct Case { const char* component; const char* op; const char* scene; } cases[] = {
      {"IntroLoading", "LoadSpashScreen", "Splash"}, {"AnimEvents", "LoadScene", "Loading"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    LoadOlderScene(std::string(R"({"name": "Hook", "components": [{"type": ")") + c.component + R"("}]})");
    ASSERT_EQ(FindObject("Hook")->SendMessage(c.op), 1);
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), c.scene);
  }
}

TEST_F(LoadersTest, ASecondBootSceneLoadKeepsOneOverlay) {
  SceneManager::LoadScene("Splash");
  Frames(2);
  SceneManager::LoadScene("Splash");
  Frames(3);
  int overlays = 0;
  for (Scene* s : Engine::Get().LoadedScenes())
    for (auto& root : s->roots) overlays += static_cast<int>(root->GetComponentsInChildren<Transition>(true).size());
  EXPECT_EQ(overlays, 1);
  EXPECT_NE(Transition::Instance(), nullptr);
}

// --- Transition on its own ---

class TransitionTest : public LoadersTest {
 protected:
  Transition& Boot() {
    SceneManager::LoadScene("Splash");
    Frames(2);
    return *Transition::Instance();
  }
  GameObject* Overlay() { return Engine::Get().FindByPath("Transition/Overlay"); }
  std::string State() { return Overlay()->GetChild(0)->GetComponent<Animator>()->GetCurrentStateName(); }
};

TEST_F(TransitionTest, BothPlayOperationsShowTheOverlayArriving) {
  for (void (Transition::*play)() : {&Transition::PlayTransition, &Transition::PlayTransitionWithoutInterstitial}) {
    TearDown();
    SetUp();
    Transition& transition = Boot();
    EXPECT_FALSE(Overlay()->activeSelf());
    (transition.*play)();
    EXPECT_TRUE(Overlay()->activeSelf());
    EXPECT_EQ(State(), "TransitionArriving");
  }
}

TEST_F(TransitionTest, SceneLoadedPlaysDepartingOnlyOnceTransitionsAreAllowed) {
  Transition& transition = Boot();
  transition.PlayTransition();
  SceneManager::LoadScene("Second");
  Frames(2);
  EXPECT_EQ(State(), "TransitionArriving") << "not allowed yet: the overlay stays";
  Transition::allowTransition = true;
  SceneManager::LoadScene("MainMenu");
  Frames(2);
  EXPECT_EQ(State(), "TransitionDeparting");
  EXPECT_FALSE(Transition::levelLoaded) << "set only while the notification is handled";
}

TEST_F(TransitionTest, CheckTransitionRemovalDoesNothingOutsideTheNotification) {
  Transition& transition = Boot();
  Transition::allowTransition = true;
  transition.PlayTransition();
  transition.CheckTransitionRemoval();
  EXPECT_EQ(State(), "TransitionArriving");
}

TEST_F(TransitionTest, DepartingEndSwitchesTheOverlayOffAndArrivingEndOnlyLogs) {
  Boot().PlayTransition();
  GameObject* animated = Overlay()->GetChild(0);
  animated->SendMessage("TransitionONfinished");
  EXPECT_TRUE(Logged("show ad"));
  EXPECT_TRUE(Overlay()->activeSelf());
  animated->SendMessage("TransitionOFFfinished");
  EXPECT_TRUE(Logged("ALLRIGHTY THEN"));
  EXPECT_FALSE(Overlay()->activeSelf());
}

TEST_F(TransitionTest, AnOverlayWithoutAnimatorIsReportedAndTolerated) {
  Write("Bare.json", R"({"objects": [{"name": "Transition", "components": [{"type": "Transition"}],
     "children": [{"name": "Anchor"}, {"name": "Overlay", "active": false, "children": [{"name": "Holder"}]}]}]})");
  Write("scenes.json", R"({"scenes": ["Bare", "Second"]})");
  SceneList::Reload();
  SceneManager::LoadScene("Bare");
  Frames(2);
  EXPECT_TRUE(Logged("has no animated overlay"));
  Transition::allowTransition = true;
  Transition::Instance()->PlayTransition();
  SceneManager::LoadScene("Second");
  Frames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
}

}  // namespace
