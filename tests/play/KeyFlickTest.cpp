// The spinner flicked with keys and a gamepad on the real play scene: a tap
// is a medium flick, a longer hold a harder one up to the bound, the left
// and right keys choose the way, and what follows (points, the pause button)
// is what follows a finger's flick.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "tests/play/PlayScene.h"

namespace {

class KeyFlick : public PlayScene {
 protected:
  // `key` held for `frames` frames of 1/60 s, then released; then the
  // physics step that carries the flick out.
  void HoldKey(KeyCode key, int frames) {
    Input::QueueKey(key, true);
    Frames(frames, kFrame);
    Input::QueueKey(key, false);
    Frames(3, kFrame);
  }
  void PressKey(KeyCode key) { HoldKey(key, 1); }
};

TEST_F(KeyFlick, ALongerHoldFlicksHarderUpToTheBound) {
  struct Case {
    int frames;  // of 1/60 s
    float minSpeed, maxSpeed;
  };
  const Case cases[] = {
      {1, 1000, 1800},   // a tap: a medium flick
      {15, 2000, 3600},  // a quarter of a second: harder, short of the top
      {30, 3950, 4000},  // half a second: the hardest flick, held to the bound (a frame's drag since)
      {90, 3950, 4000},  // longer gives no more
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames held");
    LoadPlay();
    HoldKey(KeyCode::Space, c.frames);
    const float speed = std::fabs(Omega());
    EXPECT_GE(speed, c.minSpeed);
    EXPECT_LE(speed, c.maxSpeed);
    EXPECT_LE(std::fabs(spinner().totalPower), spinner().velocityLimit) << "the torque keeps to the bound";
  }
}

TEST_F(KeyFlick, SpaceEnterAndTheGamepadsAFlickAlike) {
  for (KeyCode key : {KeyCode::Space, KeyCode::Return, KeyCode::GamepadA}) {
    SCOPED_TRACE(static_cast<int>(key));
    LoadPlay();
    PressKey(key);
    EXPECT_LT(Omega(), -1000) << "clockwise until the player chooses";
  }
}

TEST_F(KeyFlick, LeftAndRightChooseTheWayAndTheChoiceIsKept) {
  LoadPlay();
  PressKey(KeyCode::LeftArrow);
  EXPECT_EQ(Omega(), 0) << "choosing the way turns nothing";
  PressKey(KeyCode::Space);
  EXPECT_GT(Omega(), 1000) << "counter-clockwise";
  SetOmega(0);
  PressKey(KeyCode::Space);
  EXPECT_GT(Omega(), 1000) << "the last choice holds";
  SetOmega(0);
  PressKey(KeyCode::GamepadRight);
  PressKey(KeyCode::GamepadA);
  EXPECT_LT(Omega(), -1000) << "the d-pad chooses as the arrows do";
}

TEST_F(KeyFlick, AFlickAgainstTheSpinIsWeakerAsAFingersIs) {
  LoadPlay();
  SetOmega(-3000);  // a flick counts as the last one's way only when made on a turning spinner
  HoldKey(KeyCode::Space, 30);
  ASSERT_LT(Omega(), -3950);
  PressKey(KeyCode::LeftArrow);
  HoldKey(KeyCode::Space, 30);
  // The hardest flick's 200 over 4.5: about 2,300 degrees per second less.
  EXPECT_GT(Omega(), -2200);
  EXPECT_LT(Omega(), -1200) << "slowed, not turned round";
}

TEST_F(KeyFlick, AKeyFlickStartsTheGameAndScoresAsAFingerFlickDoes) {
  LoadPlay();
  ASSERT_FALSE(spinner().ButtonPause->activeSelf());
  HoldKey(KeyCode::Space, 30);
  EXPECT_TRUE(spinner().startRotate);
  EXPECT_TRUE(spinner().ButtonPause->activeSelf());
  EXPECT_FALSE(spinner().ButtonShop->activeSelf());
  RunFor(3, kFrame);
  EXPECT_GT(spinner().score, 100) << "three seconds near the top speed";
  EXPECT_EQ(spinner().scoreText->text, std::to_string(spinner().score));
}

TEST_F(KeyFlick, KeysGiveNoFlickWhileAMenuIsOpenOrAControlHasTheFocus) {
  LoadPlay();
  Input::QueueKey(KeyCode::Space, true);
  Frames(10, kFrame);
  RotateSpinner::canRotate = false;  // a menu came up while the key was held
  Frames(1, kFrame);
  RotateSpinner::canRotate = true;
  Input::QueueKey(KeyCode::Space, false);
  Frames(3, kFrame);
  EXPECT_EQ(Omega(), 0) << "the press belonged to the time the menu was open";

  EventSystem::SetFocusedGameObject(spinner().ButtonShop.Get());
  PressKey(KeyCode::Space);
  EXPECT_EQ(Omega(), 0) << "Space belongs to the focused control";
}

}  // namespace
