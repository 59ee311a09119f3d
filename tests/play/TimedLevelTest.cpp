// The timed mode's levels: target, length, completion, failure, storage.
#include <gtest/gtest.h>

#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/GlobalVariables.h"
#include "progress/PrefKeys.h"
#include "tests/play/PlayScene.h"

namespace {

// Plays timed levels from the first press to their result and checks what is shown and stored.
// StartLevel sets the mode and the stored level before it loads the scene, because the target and
// the countdown are fixed by then. A tap starts the clock, after which a test either lets it run
// out or hands over points with AddScore, without spinning. The outcome is read from the game-over
// pop-up, from the static levelNo and targetScore, and from the stored level number, which moves
// on only after a win.
class TimedLevel : public PlayScene {
 protected:
  void StartLevel(int storedLevel) {
    GlobalVariables::timerMode = true;
    // Zero stores nothing, which leaves the preferences as on a first run.
    if (storedLevel) PlayerPrefs::SetInt(PrefKeys::LevelNo, storedLevel);
    LoadPlay();
  }
  GameObject* GameOver() { return Find("Canvas/PopUps/PopUpGameOver"); }
  std::string TextOf(const Handle<Text>& text) { return text ? text->text : "<none>"; }
};

TEST_F(TimedLevel, FirstRunStartsAtLevelOneAndStoresIt) {
  StartLevel(0);
  EXPECT_EQ(RotateSpinner::levelNo, 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::LevelNo), 1);
  EXPECT_EQ(RotateSpinner::targetScore, 420);
}

// Level n: target 400 + 20 n, lasting 15 + n + 1 seconds from the first press.
class LevelLength : public TimedLevel, public ::testing::WithParamInterface<int> {};

TEST_P(LevelLength, TargetAndCountdownFollowTheLevel) {
  const int n = GetParam();
  StartLevel(n);
  // Level 1 lasts 17 seconds with a target of 420, level 4 lasts 20 seconds with a target of 480.
  const float length = 15.f + n + 1;
  EXPECT_EQ(RotateSpinner::targetScore, 400 + 20 * n);
  EXPECT_EQ(TextOf(spinner().hiScoreText), std::to_string(400 + 20 * n));
  EXPECT_EQ(TextOf(spinner().HeaderHigh), "Target Score");
  EXPECT_TRUE(spinner().timerText->gameObject()->parent()->activeSelf()) << "the timer holder shows";
  RunFor(3);  // nothing counts down before the first press
  // An exact comparison holds because nothing has been subtracted yet.
  EXPECT_EQ(spinner().countingTimer, length);
  TapCentre();
  // Stops 0.2 s short of the end; the 0.3 s run below then passes it by 0.1 s, which leaves room
  // for whole frames.
  RunFor(length - 0.2f);
  EXPECT_TRUE(spinner().initiateTimer);
  EXPECT_FALSE(GameOver()->activeSelf());
  RunFor(0.3f);
  EXPECT_FALSE(spinner().initiateTimer);
  EXPECT_TRUE(GameOver()->activeSelf());
  EXPECT_EQ(TextOf(spinner().timerText), "0.00");
  EXPECT_EQ(TextOf(spinner().levelText), "Level " + std::to_string(n) + " Failed!");
  EXPECT_EQ(TextOf(spinner().statusCheck), "ReStart");
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::LevelNo), n) << "a failed level is played again";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLength, ::testing::Values(1, 4));

TEST_F(TimedLevel, ReachingTheTargetCompletesTheLevelInTheNextFrame) {
  StartLevel(1);
  TapCentre();
  RunFor(1);
  // Reaching the target exactly is enough. The result appears only once a frame has run, not
  // inside this call.
  spinner().AddScore(420);
  Frames(1, kFrame);
  EXPECT_TRUE(GameOver()->activeSelf());
  EXPECT_EQ(TextOf(spinner().levelText), "Level 1 Completed!");
  EXPECT_EQ(TextOf(spinner().statusCheck), "Next");
  EXPECT_EQ(RotateSpinner::levelNo, 2);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::LevelNo), 2);
}

// The HUD names the level being played, and only in the timed mode.
TEST_F(TimedLevel, TheHudNamesTheLevelBeingPlayed) {
  StartLevel(4);
  GameObject* holder = Find("Canvas/HUD/LevelHolder");
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_EQ(holder->Find("LevelText")->GetComponent<Text>()->text, "Level 4");
  TapCentre();
  // Level 4 needs 480 points, so 500 complete it.
  spinner().AddScore(500);
  RunFor(1);
  ASSERT_EQ(RotateSpinner::levelNo, 5) << "completed";
  // levelNo is already 5 here, so the label must not simply follow it while the result is showing.
  EXPECT_EQ(holder->Find("LevelText")->GetComponent<Text>()->text, "Level 4") << "the level just played";

  // Starts over within one test. The framework's own SetUp came before and its TearDown follows,
  // so the calls stay paired in this order.
  TearDown();
  SetUp();
  GlobalVariables::timerMode = false;
  LoadPlay();
  EXPECT_FALSE(Find("Canvas/HUD/LevelHolder")->activeSelf()) << "no level in the free mode";
}

// A won level is no game over: the result pop-up is titled for what happened.
TEST_F(TimedLevel, TheResultPopUpIsTitledForAWinOrTheEnd) {
  struct Case {
    const char* what;
    bool timed;
    int points;  // scored before the end
    const char* title;
    const char* line;
  };
  const Case cases[] = {
      {"a completed level", true, 420, "Level Completed", "Level 1 Completed!"},
      {"a failed level", true, 100, "Game Over", "Level 1 Failed!"},
      {"a free game", false, 100, "Game Over", "Highest Score: 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // Set after SetUp and before the load, so that the scene is built for this case's mode.
    GlobalVariables::timerMode = c.timed;
    LoadPlay();
    TapCentre();
    spinner().AddScore(c.points);
    // The wait covers the whole countdown, so the failed level runs out of time while the
    // completed one has ended long before. A free game has no clock and ends only through its
    // button.
    if (c.timed) RunFor(spinner().countingTimer + 0.2f);
    else spinner().ButtonEndClicked(GameOver());
    ASSERT_TRUE(GameOver()->activeSelf());
    EXPECT_EQ(GameOver()->Find("AnimationHolder/Body/HeaderHolder/TextHeader")->GetComponent<Text>()->text, c.title);
    EXPECT_EQ(TextOf(spinner().levelText), c.line);
  }
}

TEST_F(TimedLevel, TargetReachedJustBeforeAPauseStillCompletesTheLevel) {
  StartLevel(1);
  TapCentre();
  spinner().AddScore(420);
  // Completion must not depend on time passing: a check skipped when the frame's game time is zero
  // would miss this win.
  Time::timeScale = 0;  // the next frame has no game time
  Frames(1, kFrame);
  EXPECT_EQ(TextOf(spinner().levelText), "Level 1 Completed!");
  EXPECT_EQ(RotateSpinner::levelNo, 2);
}

TEST_F(TimedLevel, CompletingLevelTwoStoresThreeAndCallsForAnInterstitialHalfASecondLater) {
  StartLevel(2);
  GameObject* adCaller = spinner().adCaller.Get();
  ASSERT_NE(adCaller, nullptr);
  ASSERT_FALSE(adCaller->activeSelf());
  TapCentre();
  // Level 2 needs 400 + 2 * 20 = 440 points.
  spinner().AddScore(440);
  Frames(1, kFrame);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::LevelNo), 3);
  // Together with the frame above this stays below half a second; the next 0.2 s go past it.
  RunFor(0.4f);
  EXPECT_FALSE(adCaller->activeSelf());
  RunFor(0.2f);
  EXPECT_TRUE(adCaller->activeSelf());
}

TEST_F(TimedLevel, CompletingLevelOneCallsForNoInterstitial) {
  StartLevel(1);
  TapCentre();
  spinner().AddScore(420);
  // Twice the delay after which level 2 makes its call.
  RunFor(1);
  EXPECT_FALSE(spinner().adCaller->activeSelf());
}

TEST_F(TimedLevel, PlayAgainAfterAFailedLevelReplaysTheSameLevel) {
  StartLevel(3);
  TapCentre();
  // Level 3 lasts 15 + 3 + 1 = 19 seconds, so this runs past its end.
  RunFor(20);
  ASSERT_EQ(TextOf(spinner().statusCheck), "ReStart");
  spinner().ButtonTryAgainClicked();
  EXPECT_TRUE(Logged("Game Mode Events#Game Mode Started#Timed Spin"));
  // Kept only to compare addresses; the reload replaces the object, so it must not be dereferenced
  // afterwards.
  RotateSpinner* ended = &spinner();
  RunFor(0.9f);
  EXPECT_EQ(RotateSpinner::Instance(), ended) << "the load waits a second";
  RunFor(0.2f);
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
  EXPECT_NE(RotateSpinner::Instance(), ended);
  EXPECT_TRUE(RotateSpinner::canRotate) << "a fresh game";
  EXPECT_EQ(RotateSpinner::levelNo, 3);
  EXPECT_EQ(RotateSpinner::targetScore, 460);
}

TEST_F(TimedLevel, TheCountdownStandsStillWhilePaused) {
  StartLevel(1);
  TapCentre();
  RunFor(2);
  spinner().PauseGame(Find("Canvas/PopUps/PopUpPause"));
  const float left = spinner().countingTimer;
  // Longer than the whole 17 seconds of level 1, so a countdown that still ran would have ended
  // the game.
  RunFor(30);
  EXPECT_EQ(spinner().countingTimer, left);
  EXPECT_FALSE(GameOver()->activeSelf());
}

}  // namespace
