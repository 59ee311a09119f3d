// The spinner's input rules, through pointer input on the play scene.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Inspect.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/GlobalVariables.h"
#include "tests/play/PlayScene.h"

namespace {

class SpinInput : public PlayScene {
 protected:
  // A counter-clockwise flick of 60 degrees at radius 2 in 0.1 s.
  void FlickCounterClockwise() { Arc(2, 0, 60, 6); }
  void FlickClockwise() { Arc(2, 60, 0, 6); }
  // Runs the physics step that carries out the latest request.
  void Step() { Frames(2); }
};

TEST_F(SpinInput, TapWithoutMovementReusesThePreviousPowerAndDirection) {
  LoadPlay();
  Arc(2, 0, 20, 6);  // a light flick, so that the repeat stays under the limit
  Step();
  const float flickTorque = spinner().totalPower;
  const float power = spinner().rotationPower;
  ASSERT_GT(flickTorque, 0);
  const float before = Omega();
  Press({1, 1});
  Release({1, 1});
  EXPECT_TRUE(spinner().swing);
  Step();
  EXPECT_FLOAT_EQ(spinner().rotationPower, power);
  EXPECT_FLOAT_EQ(spinner().totalPower, flickTorque);
  EXPECT_GT(Omega(), before + 400) << "the tap gave the previous flick's push again";
}

TEST_F(SpinInput, ReleaseLaterThanMaxTimeIntervalAddsNoFlick) {
  LoadPlay();
  Arc(2, 0, 45, 12, false);  // a drag over 0.2 s...
  Hold(12);                  // ...held until 0.4 s
  Step();
  const float afterDrag = Omega();
  ASSERT_GT(afterDrag, 0) << "the drag frames turned it";
  Release(OnCircle(2, 45));
  EXPECT_FALSE(spinner().swing);
  Step();
  EXPECT_NEAR(Omega(), afterDrag, afterDrag * 0.01f) << "only drag slows it; no flick torque";
}

TEST_F(SpinInput, FingerHeldStillAddsZeroTorque) {
  LoadPlay();
  Press({2, 0});
  Hold(10);
  EXPECT_EQ(spinner().rotationDirection, 0);
  EXPECT_EQ(spinner().totalPower, 0);
  EXPECT_EQ(Omega(), 0);
}

TEST_F(SpinInput, CollinearFlickKeepsThePreviousDirection) {
  LoadPlay();
  FlickClockwise();
  Step();
  ASSERT_EQ(spinner().rotationDirection, -1);
  const float before = Omega();
  // Straight out from the centre, released at once: no turn either way.
  Press({0.5f, 0.5f});
  Release({3, 3});
  Step();
  EXPECT_EQ(spinner().rotationDirection, -1);
  EXPECT_LT(Omega(), before - 1000) << "full power, clockwise again";
}

// A flick against the previous one is weaker only while the spinner still turns.
struct CounterFlickCase {
  const char* what;
  float speedBeforeSecondFlick;  // degrees per second, set on both bodies
  bool weakened;
};

class CounterFlick : public SpinInput, public ::testing::WithParamInterface<CounterFlickCase> {};

TEST_P(CounterFlick, PowerDividedBy4Point5OnlyAt10DegreesPerSecondOrMore) {
  const CounterFlickCase c = GetParam();
  LoadPlay();
  FlickCounterClockwise();
  Step();
  const float fullPower = spinner().rotationPower;
  SetOmega(c.speedBeforeSecondFlick);
  Step();
  FlickClockwise();  // the same stroke, mirrored
  EXPECT_EQ(spinner().rotationDirection, -1);
  const float expected = c.weakened ? fullPower / 4.5f : fullPower;
  EXPECT_NEAR(spinner().rotationPower, expected, expected * 1e-3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, CounterFlick,
                         ::testing::Values(CounterFlickCase{"still spinning fast", 2000, true},
                                           CounterFlickCase{"just at the threshold", 10.5f, true},
                                           CounterFlickCase{"slowed below 10", 9, false},
                                           CounterFlickCase{"at rest", 0, false}));

TEST_F(SpinInput, TorqueAndBothSpeedsNeverExceedTheLimit) {
  LoadPlay();
  const float limit = spinner().velocityLimit;
  float fastest = 0;
  for (int flick = 0; flick < 4; ++flick) {
    // A whole half turn in one frame: far beyond what the limit allows.
    Press(OnCircle(3, 0));
    Release(OnCircle(3, 179));
    for (int i = 0; i < 5; ++i) {
      Frames(1, kFrame);
      EXPECT_LE(std::fabs(spinner().totalPower), limit);
      EXPECT_LE(std::fabs(Omega()), limit);
      EXPECT_LE(std::fabs(shadowBody().angularVelocity()), limit);
      fastest = std::max(fastest, Omega());
    }
  }
  EXPECT_FLOAT_EQ(spinner().totalPower, limit) << "the torque was clamped, not dropped";
  EXPECT_FLOAT_EQ(fastest, limit);
}

TEST_F(SpinInput, ShadowTurnsExactlyWithTheSpinnerAndTheSoundFollowsTheSpeed) {
  LoadPlay();
  FlickCounterClockwise();
  AudioSource* sound = spinner().audiosource.Get();
  ASSERT_NE(sound, nullptr);
  for (int i = 0; i < 120; ++i) {
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(shadowBody().angularVelocity(), Omega());
  }
  EXPECT_NEAR(spinnerBody().rotation(), shadowBody().rotation(), 1e-3f);
  // The volume is set at a step from the speed the previous step left.
  const float omega = Omega();
  Frames(1, kFrame);
  EXPECT_NEAR(sound->volume, std::fabs(omega / 5000), 0.01f);
  EXPECT_TRUE(sound->isPlaying()) << "the whirr loops all through the scene";
}

// The end button in the free mode: shown from 10 to 30 degrees per second at
// least 3 s after the first press; never in the timed mode.
struct EndButtonCase {
  const char* what;
  bool timed;
  float secondsAfterFirstPress;
  float speed;
  bool shown;
};

class EndButton : public SpinInput, public ::testing::WithParamInterface<EndButtonCase> {};

TEST_P(EndButton, AppearsOnlyInTheSlowBandOfAFreeGame) {
  const EndButtonCase c = GetParam();
  GlobalVariables::timerMode = c.timed;
  LoadPlay();
  TapCentre();
  RunFor(c.secondsAfterFirstPress);
  SetOmega(c.speed);
  Frames(3, kFrame);
  EXPECT_EQ(spinner().ButtonEnd->activeSelf(), c.shown) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, EndButton,
                         ::testing::Values(EndButtonCase{"slow, free, late", false, 3.2f, 20, true},
                                           EndButtonCase{"too early", false, 2.5f, 20, false},
                                           EndButtonCase{"still fast", false, 3.2f, 31, false},
                                           EndButtonCase{"below the band", false, 3.2f, 5, false},
                                           EndButtonCase{"timed mode", true, 3.2f, 20, false}));

TEST_F(SpinInput, EndButtonHidesAgainWhenSpunAbove30) {
  LoadPlay();
  TapCentre();
  RunFor(3.2f);
  SetOmega(20);
  Frames(3, kFrame);
  ASSERT_TRUE(spinner().ButtonEnd->activeSelf());
  FlickCounterClockwise();
  Step();
  EXPECT_FALSE(spinner().ButtonEnd->activeSelf());
}

TEST_F(SpinInput, AtRestInFreeModeOnlyTheSparksStop) {
  LoadPlay();
  FlickCounterClockwise();
  Step();
  RunFor(3.5f);
  ASSERT_EQ(spinner().previousRotationDirection, 1);
  SetOmega(0.1f);
  Frames(3, kFrame);
  EXPECT_EQ(spinner().previousRotationDirection, 1) << "resting keeps the last flick's direction";
  EXPECT_TRUE(RotateSpinner::canRotate) << "the game goes on";
  EXPECT_FALSE(Find("SpinnerHolder/blatepart")->GetComponent<ParticleSystem>()->isEmitting());
}

TEST_F(SpinInput, FirstPressShowsPauseHidesShopAndHint) {
  LoadPlay();
  EXPECT_FALSE(spinner().ButtonPause->activeSelf());
  EXPECT_TRUE(spinner().ButtonShop->activeSelf());
  EXPECT_EQ(Input::multiTouchEnabled, false);
  TapCentre();
  EXPECT_TRUE(spinner().ButtonPause->activeSelf());
  EXPECT_FALSE(spinner().ButtonShop->activeSelf());
  EXPECT_FALSE(Find("SpinnerHolder/HandHolder")->activeSelf());
  EXPECT_TRUE(spinner().startRotate);
}

}  // namespace

namespace {

// Where an interface control is, in the input's pixels (from the bottom-left).
Vec2 ScreenCentreOf(const GameObject& control) {
  float x = 0, y = 0;
  EXPECT_TRUE(Inspect::Locate(control, x, y)) << control.Path();
  return {x, static_cast<float>(Screen::height) - y};
}

TEST_F(SpinInput, TappingAButtonIsNoPressOnTheSpinner) {
  LoadPlay();
  GameObject* shopButton = spinner().ButtonShop.Get();
  const Vec2 at = ScreenCentreOf(*shopButton);
  Input::QueuePointerDown(0, at);
  Frames(1, kFrame);
  Input::QueuePointerUp(0, at);
  Frames(1, kFrame);
  EXPECT_FALSE(spinner().startRotate);
  EXPECT_EQ(spinner().initialSpin, 0) << "not taken as the first press";
  EXPECT_FALSE(spinner().ButtonPause->activeSelf());
  EXPECT_TRUE(Find("Canvas/ShopGamePlay")->activeSelf()) << "the button did its own job: the shop opened";
  EXPECT_FALSE(RotateSpinner::canRotate);
}

}  // namespace
