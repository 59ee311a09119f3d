// How the spinner feels under the finger with the play scene's physics
// settings: a hard flick, a long free spin, a slow drag.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/play/PlayScene.h"

namespace {

class SpinFeel : public PlayScene {};

// A quarter of the screen height (10 world units tall) swept round the centre.
constexpr float kFlickRadius = 2;
constexpr float kQuarterHeightDegrees = 2.5f / kFlickRadius * kRad2Deg;

TEST_F(SpinFeel, HardFlickReachesAtLeast2500DegreesPerSecond) {
  LoadPlay();
  Arc(kFlickRadius, -30, -30 + kQuarterHeightDegrees, 6);  // 0.1 s, counter-clockwise
  Frames(2);
  const float omega = Omega();
  RecordProperty("degreesPerSecond", static_cast<int>(omega));
  EXPECT_GE(omega, 2500);
  EXPECT_LT(omega, spinner().velocityLimit) << "a hard flick still leaves room for a harder one";
}

TEST_F(SpinFeel, ClockwiseFlickSpinsClockwise) {
  LoadPlay();
  Arc(kFlickRadius, 120, 120 - kQuarterHeightDegrees, 6);
  Frames(2);
  EXPECT_LE(Omega(), -2500);
}

TEST_F(SpinFeel, TopSpeedFallsBelow30DegreesPerSecondWithin25To60Seconds) {
  LoadPlay();
  TapCentre();
  SetOmega(4000);
  const double start = Time::time;
  while (Omega() >= 30 && Time::time - start < 120) Frames(1, kFrame);
  const double seconds = Time::time - start;
  RecordProperty("secondsTo30", std::to_string(seconds));
  EXPECT_GE(seconds, 25);
  EXPECT_LE(seconds, 60);
}

TEST_F(SpinFeel, SlowDragTurnsTheSpinnerWithTheFinger) {
  LoadPlay();
  // An eighth of a turn in half a second (90 degrees per second), then the finger stays.
  const float startAngle = spinnerBody().rotation();
  Arc(kFlickRadius, 0, 45, 30, false);
  const float dragged = spinnerBody().rotation() - startAngle;
  const float omega = Omega();
  Hold(20);
  Release(OnCircle(kFlickRadius, 45));
  RecordProperty("spinnerDegreesDuringDrag", static_cast<int>(dragged));
  RecordProperty("degreesPerSecondAtEnd", static_cast<int>(omega));
  EXPECT_GT(dragged, 10);   // it moved the finger's way from the start
  EXPECT_LT(dragged, 360);  // and did not race off ahead of it
  EXPECT_GT(omega, 0);
  EXPECT_LT(omega, 1000);   // far from a flick
  EXPECT_FALSE(spinner().swing) << "a press held longer than a flick adds no flick";
}

}  // namespace
