// Points, coin payouts and the high score, from the spinner's sampled angle
// on the play scene.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/GlobalVariables.h"
#include "sound/SoundManager.h"
#include "tests/play/PlayScene.h"

namespace {

// Checks how a jump of the spinner's angle between samples becomes points, and how points become
// coins and a new record. Most tests load the scene, tap once to start the counting, stop the
// spinner and then set its angle directly, so that the size of the jump decides the points. The
// payout tests first write tempScore, the points since the last payout, so that a single jump
// lands on a chosen side of the threshold in randomScore. The mode and the old record are shared
// statics, set before the scene loads.
class Score : public PlayScene {
 protected:
  // Starts the game and holds the spinner still at `degrees`.
  void StartStill(float degrees) {
    LoadPlay();
    TapCentre();
    // The starting tap can push the spinner, and any spin left would carry it away from the angle
    // set next.
    SetOmega(0);
    TurnTo(degrees);
  }
  // The spinner jumps to `degrees` and the samples that follow see it.
  void TurnTo(float degrees) {
    // Setting the rotation passes through no angles in between, so the whole difference arrives as
    // one jump.
    spinnerBody().SetRotation(degrees);
    Frames(4, kFrame);
  }
  std::string TextOf(const Handle<Text>& text) { return text ? text->text : "<none>"; }
};

class Revolutions : public Score, public ::testing::WithParamInterface<bool> {};

TEST_P(Revolutions, FivePointsPerRevolutionAtOrdinarySpeed) {
  LoadPlay();
  spinnerBody().SetRotation(180);  // far from the wrap, so that every wrap is counted below
  Frames(2, kFrame);
  if (GetParam()) Arc(2, 20, 0, 6);
  else Arc(2, 0, 20, 6);
  Frames(2, kFrame);
  ASSERT_GT(std::fabs(Omega()), 300);
  ASSERT_LT(std::fabs(Omega()), 2000) << "an ordinary speed";
  int wraps = 0;
  float last = spinner().currentAngle;
  for (int i = 0; i < 240; ++i) {
    Frames(1, kFrame);
    // Below 2000 degrees per second a frame turns the spinner far less than half a turn, so a
    // larger difference can only be the angle wrapping.
    if (std::fabs(spinner().currentAngle - last) > 180) ++wraps;
    last = spinner().currentAngle;
  }
  SetOmega(0);
  Frames(4, kFrame);
  ASSERT_GE(wraps, 3);
  // A wrap from 350 to 10 is a jump of 340 in the sampled angle, and 340 / 75 rounded up is 5.
  EXPECT_EQ(spinner().score, 5 * wraps);
  EXPECT_EQ(TextOf(spinner().scoreText), std::to_string(5 * wraps));
}

INSTANTIATE_TEST_SUITE_P(Directions, Revolutions, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Clockwise" : "CounterClockwise"; });

struct JumpCase {
  float degrees;
  int points;
};

class SampleJump : public Score, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(SampleJump, ScoresOnlyAbove75DegreesRoundedUp) {
  // From 100 the cases end between 24 and 251, so none crosses the wrap. Reaching 100 may score as
  // well, hence the comparison with `before`.
  StartStill(100);
  const int before = spinner().score;
  TurnTo(100 + GetParam().degrees);
  EXPECT_EQ(spinner().score - before, GetParam().points) << GetParam().degrees << " degrees";
}

// The sign does not matter, and 75 itself still gives nothing: 76 / 75 rounds up to 2, 150 / 75 is
// exactly 2, 151 / 75 rounds up to 3.
INSTANTIATE_TEST_SUITE_P(Cases, SampleJump,
                         ::testing::Values(JumpCase{30, 0}, JumpCase{75, 0}, JumpCase{76, 2}, JumpCase{150, 2},
                                           JumpCase{151, 3}, JumpCase{-76, 2}));

TEST_F(Score, NothingCountsBeforeTheFirstPress) {
  LoadPlay();
  SetOmega(900);
  RunFor(2);
  EXPECT_EQ(spinner().score, 0);
  EXPECT_FALSE(spinner().countingStarted);
}

// A payout needs more points than the drawn threshold since the last one;
// what lies beyond the threshold is dropped.
struct PayoutCase {
  int tempScoreBefore;
  bool paid;
};

class Payout : public Score, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(Payout, NeedsMoreThanTheThresholdAndDropsTheSurplus) {
  StartStill(10);
  RotateSpinner& s = spinner();
  // Replaces the random draw, so that the cases can sit right at the limit.
  s.randomScore = 120;
  s.tempScore = GetParam().tempScoreBefore;
  const int coinsBefore = GlobalVariables::totalCoins;
  const int payout = s.randomCoins;
  TurnTo(330);  // the angle wraps: 5 points
  if (GetParam().paid) {
    EXPECT_EQ(s.tempScore, 0);
    EXPECT_EQ(GlobalVariables::totalCoins, coinsBefore + payout);
  } else {
    EXPECT_EQ(s.tempScore, GetParam().tempScoreBefore + 5);
    EXPECT_EQ(GlobalVariables::totalCoins, coinsBefore);
  }
}

// With the 5 points added, 115 reaches exactly 120 and is not paid. 116 reaches 121 and is; 118
// reaches 123, and the 3 points over are dropped too.
INSTANTIATE_TEST_SUITE_P(Cases, Payout,
                         ::testing::Values(PayoutCase{114, false}, PayoutCase{115, false}, PayoutCase{116, true},
                                           PayoutCase{118, true}));

TEST_F(Score, APayoutStopsAtTheLargestBalance) {
  // Stored before the load, leaving room for 5 coins. The first payout would overflow an int
  // without the cap, and the second starts from a full balance.
  PlayerPrefs::SetInt("TotalCoins", INT_MAX - 5);
  StartStill(10);
  RotateSpinner& s = spinner();
  for (float angle : {330.f, 10.f}) {  // two payouts of 10 coins or more
    s.tempScore = s.randomScore - 4;
    TurnTo(angle);
    EXPECT_EQ(GlobalVariables::totalCoins, INT_MAX);
  }
}

TEST_F(Score, DefaultPayoutsAre10To19CoinsAfter121To250Points) {
  StartStill(10);
  RotateSpinner& s = spinner();
  float angle = 10;
  for (int i = 0; i < 60; ++i) {
    // The threshold is 120 to 249 and has to be exceeded, so a payout comes after 121 to 250
    // points.
    ASSERT_GE(s.randomScore, 120);
    ASSERT_LT(s.randomScore, 250);
    s.tempScore = s.randomScore - 4;  // the next 5 points pass the threshold by one
    const int before = GlobalVariables::totalCoins;
    // 10 to 330 and back are both jumps of 320, worth 5 points each.
    angle = angle == 10 ? 330 : 10;
    TurnTo(angle);
    const int paid = GlobalVariables::totalCoins - before;
    EXPECT_GE(paid, 10);
    EXPECT_LE(paid, 19);
  }
}

TEST_F(Score, PayoutShowsThePlusTextThenTheNewBalance) {
  StartStill(10);
  RotateSpinner& s = spinner();
  // Standing exactly on the threshold does not pay yet; the 5 points of the next turn do.
  s.tempScore = s.randomScore;
  const int payout = s.randomCoins;
  TurnTo(330);
  Animator* plus = s.plusCoinsAnimator.Get();
  ASSERT_NE(plus, nullptr);
  EXPECT_EQ(plus->gameObject()->GetChild(2)->GetComponent<Text>()->text, "+" + std::to_string(payout));
  EXPECT_TRUE(SoundManager::Instance()->coinCollected->isPlaying());
  EXPECT_EQ(TextOf(s.coinsText), "100") << "the counter changes with the animation, 0.7 s later";
  RunFor(0.75f);
  EXPECT_EQ(TextOf(s.coinsText), std::to_string(100 + payout));
  EXPECT_EQ(plus->GetCurrentStateName(), "+Coins");
  // The coins fly from the spinner to the counter.
  GameObject* drop = s.coinsAnimation.Get();
  RunFor(3);
  EXPECT_NEAR(drop->WorldPosition().y, s.coinsDestinationTarget->WorldPosition().y, 0.11f);
}

TEST_F(Score, BeatingTheHighScoreChangesTheHeadingAndColour) {
  GlobalVariables::hiScore = 3;
  StartStill(10);
  EXPECT_EQ(TextOf(spinner().HeaderHigh), "Highest Score");
  TurnTo(330);
  EXPECT_EQ(GlobalVariables::hiScore, 5);
  EXPECT_TRUE(spinner().highscoreSet);
  EXPECT_EQ(TextOf(spinner().HeaderHigh), "HighScore");
  EXPECT_EQ(TextOf(spinner().hiScoreText), "5");
  EXPECT_EQ(spinner().hiScoreText->color, spinner().highscoreColor);
}

TEST_F(Score, TimedModeRaisesTheHighScoreWithoutTouchingTheTexts) {
  // In this mode the high score's texts show the level's target, 420 for level 1, so a new record
  // must leave them alone.
  GlobalVariables::timerMode = true;
  StartStill(10);
  TurnTo(330);
  EXPECT_EQ(GlobalVariables::hiScore, 5);
  EXPECT_EQ(TextOf(spinner().HeaderHigh), "Target Score");
  EXPECT_EQ(TextOf(spinner().hiScoreText), "420");
}

}  // namespace
