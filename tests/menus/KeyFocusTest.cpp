// The keys and a gamepad in the menus of the game's own scenes: Tab and the
// arrows move a visible focus among the controls of the top-most panel,
// Enter and A activate it, a panel opened by keys is entered and left where
// the keys were, and the pointer takes the focus away. In play the bare
// screen leaves left, right and the flick keys to the spinner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/KeyFocus.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "tests/play/PlayScene.h"

namespace {

[[maybe_unused]] constexpr float kFrame = 1.0f / 60;  // clang 14 counts constant reads as no use
const std::string kMain = "Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/";
const std::string kSettings = "Canvas/PopUps/PopUpSettings/AnimationHolder/Body/";
constexpr const char* kPrivacyAccept = "Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept";

class KeyFocusTest : public PlayScene {
 protected:
  void OpenMainScene() {
    SceneManager::LoadScene("Splash");
    Frames(2, kFrame);
    SceneManager::LoadScene("MainScene");
    Frames(2, kFrame);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "MainScene");
    At(kPrivacyAccept)->GetComponent<Button>()->OnClick();
    RunFor(1.5f, kFrame);  // the dialog has closed
  }
  GameObject* At(const std::string& path) {
    GameObject* o = engine().FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  bool Shown(const std::string& path) {
    GameObject* o = engine().FindByPath(path);
    return o && o->activeInHierarchy();
  }
  // One press of each key, down in one frame and up in the next; then a frame more.
  void Press(std::initializer_list<KeyCode> keys) {
    for (KeyCode key : keys) Input::QueueKey(key, true);
    for (KeyCode key : keys) Input::QueueKey(key, false);
    Frames(3, kFrame);
  }
  void Press(KeyCode key) { Press({key}); }
  std::string Focused() {
    GameObject* f = EventSystem::focusedGameObject();
    return f ? f->Path() : "nothing";
  }
  void FocusOn(const std::string& path) {
    EventSystem::SetFocusedGameObject(At(path));
    Frames(1, kFrame);
    ASSERT_EQ(Focused(), path);
  }
  KeyFocus& Keys() { return *At("Canvas")->GetComponent<KeyFocus>(); }
};

TEST_F(KeyFocusTest, TabVisitsEveryControlOfTheMenuInReadingOrderAndShiftTabGoesBack) {
  OpenMainScene();
  ASSERT_EQ(Focused(), "nothing") << "no ring until a key is used";
  const size_t count = Keys().Targets().size();
  ASSERT_GE(count, 6u);
  std::vector<std::string> visited;
  for (size_t i = 0; i < count; ++i) {
    Press(KeyCode::Tab);
    visited.push_back(Focused());
  }
  auto position = [&](const std::string& name) {
    for (size_t i = 0; i < visited.size(); ++i)
      if (visited[i] == kMain + name) return int(i);
    ADD_FAILURE() << name << " never had the focus";
    return -1;
  };
  // The two mode buttons above, the four small ones below them, each row from the left.
  const char* order[] = {"FreeSpin", "TimedSpin", "ButtonShop", "ButtonRecords", "ButtonSettings", "ButtonFreeCoins"};
  for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(position(order[i - 1]), position(order[i])) << order[i];
  Press(KeyCode::Tab);
  EXPECT_EQ(Focused(), visited.front()) << "past the last, round to the first";
  Press({KeyCode::Shift, KeyCode::Tab});
  EXPECT_EQ(Focused(), visited.back());
}

TEST_F(KeyFocusTest, ArrowsAndTheDpadGoTheWayTheyPoint) {
  OpenMainScene();
  struct Case {
    const char* from;
    KeyCode key;
    const char* to;
  };
  const Case cases[] = {
      {"FreeSpin", KeyCode::RightArrow, "TimedSpin"},
      {"TimedSpin", KeyCode::LeftArrow, "FreeSpin"},
      {"FreeSpin", KeyCode::DownArrow, "ButtonRecords"},  // the nearest below
      {"TimedSpin", KeyCode::GamepadDown, "ButtonSettings"},
      {"ButtonSettings", KeyCode::UpArrow, "TimedSpin"},
      {"ButtonShop", KeyCode::GamepadRight, "ButtonRecords"},
      {"ButtonFreeCoins", KeyCode::GamepadLeft, "ButtonSettings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    FocusOn(kMain + c.from);
    Press(c.key);
    EXPECT_EQ(Focused(), kMain + c.to);
  }
}

TEST_F(KeyFocusTest, EnterOpensAPanelTheKeysThenKeepToAndTheBackKeyReturnsThemWhereTheyWere) {
  OpenMainScene();
  FocusOn(kMain + "ButtonSettings");
  Press(KeyCode::Return);
  ASSERT_TRUE(Shown("Canvas/PopUps/PopUpSettings"));
  EXPECT_EQ(Focused(), kSettings + "ButtonSound") << "entered at the panel's first focus";
  for (const FocusTarget& t : Keys().Targets())
    EXPECT_EQ(t.object->Path().rfind(kSettings, 0), 0u) << t.object->Path() << " lies outside the open panel";
  for (int i = 0; i < 8; ++i) {
    Press(KeyCode::Tab);
    EXPECT_EQ(Focused().rfind(kSettings, 0), 0u) << "Tab stays on the panel";
  }
  Press(KeyCode::Escape);
  EXPECT_EQ(Focused(), kMain + "ButtonSettings") << "back where the keys were before the panel";
  RunFor(1.5f, kFrame);
  EXPECT_FALSE(Shown("Canvas/PopUps/PopUpSettings"));
}

TEST_F(KeyFocusTest, TheGamepadsAActivatesAndThePointerTakesTheFocusAway) {
  OpenMainScene();
  FocusOn(kMain + "ButtonSettings");
  Press(KeyCode::GamepadA);
  ASSERT_TRUE(Shown("Canvas/PopUps/PopUpSettings"));
  Input::QueuePointerDown(0, {5, 5});
  Input::QueuePointerUp(0, {5, 5});
  Frames(3, kFrame);
  EXPECT_EQ(Focused(), "nothing");
  Press(KeyCode::Escape);
  EXPECT_EQ(Focused(), kMain + "ButtonSettings") << "a key again: the keys are back where they were";
}

TEST_F(KeyFocusTest, AControlThatGoesAwayLosesTheFocusAndEnterWithNoneShowsWhereTheKeysAre) {
  OpenMainScene();
  FocusOn(kMain + "ButtonRecords");
  At(kMain + "ButtonRecords")->GetComponent<Button>()->SetInteractable(false);
  Frames(1, kFrame);
  EXPECT_EQ(Focused(), "nothing");
  Press(KeyCode::Return);
  EXPECT_NE(Focused(), "nothing");
  EXPECT_FALSE(Shown("Canvas/PopUps/PopUpRecords")) << "the first Enter only shows the focus";
}

class PlayKeysTest : public KeyFocusTest {};

TEST_F(PlayKeysTest, TabWalksThePlayButtonsAndNothingWhileLeftAndRightStayTheSpinners) {
  LoadPlay();
  Press(KeyCode::Tab);
  EXPECT_EQ(Focused(), "Canvas/HUD/ButtonShop") << "the one play button before the first flick";
  Press(KeyCode::LeftArrow);
  EXPECT_EQ(Focused(), "Canvas/HUD/ButtonShop") << "left chose the spinner's way";
  EXPECT_EQ(RotateSpinner::keyDirection, 1);
  Press(KeyCode::Tab);
  EXPECT_EQ(Focused(), "nothing") << "the spinner's stop";
  Press(KeyCode::Space);
  EXPECT_GT(Omega(), 1000) << "with nothing focused Space flicks, the way left chose";
}

TEST_F(PlayKeysTest, EnterOnAFocusedPlayButtonPressesItAndFlicksNothing) {
  LoadPlay();
  Press(KeyCode::Tab);
  ASSERT_EQ(Focused(), "Canvas/HUD/ButtonShop");
  Press(KeyCode::Return);
  EXPECT_TRUE(Shown("Canvas/ShopGamePlay"));
  EXPECT_EQ(Omega(), 0);
}

TEST_F(PlayKeysTest, StartPausesAndResumesAndTheBackKeyEntersThePauseAtResume) {
  LoadPlay();
  Press(KeyCode::Space);  // the game is under way
  Press(KeyCode::GamepadStart);
  EXPECT_EQ(Time::timeScale, 0);
  ASSERT_TRUE(Shown("Canvas/PopUps/PopUpPause"));
  EXPECT_EQ(Focused(), "Canvas/PopUps/PopUpPause/AnimationHolder/Body/ButtonResume");
  Press(KeyCode::GamepadStart);
  EXPECT_EQ(Time::timeScale, 1) << "Start again resumes";
  EXPECT_EQ(Focused(), "nothing") << "back to the spinner";

  Press(KeyCode::Escape);
  ASSERT_EQ(Time::timeScale, 0);
  Press(KeyCode::Return);
  EXPECT_EQ(Time::timeScale, 1) << "Enter at once resumes: it never leaves the game";
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
}

}  // namespace
