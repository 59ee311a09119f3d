// The spinner from a keyboard or a gamepad: left and right choose which way
// it turns, and Space, Enter or A flick it, harder the longer the key is
// held. A key flick takes the finger's road: it sets the flick's power and
// direction and the next physics step turns them into torque, bounded alike,
// so that scoring, payouts and sounds follow as they do a finger.
#include "platform/core/Time.h"
#include "platform/input/InputActions.h"
#include "platform/ui/EventSystem.h"
#include "play/RotateSpinner.h"
#include "play/SpinGesture.h"

void RotateSpinner::KeyInput() {
  if (InputActions::Down(InputAction::Left)) keyDirection = 1;
  if (InputActions::Down(InputAction::Right)) keyDirection = -1;
  // A control the keys have reached takes Space, Enter and A.
  if (EventSystem::focusedGameObject()) {
    keyFlickHeld = false;
    return;
  }
  if (InputActions::Down(InputAction::Submit)) {
    keyFlickHeld = true;
    keyPressTime = static_cast<float>(Time::time);
    NoteFirstTouch();
  } else if (keyFlickHeld && InputActions::Up(InputAction::Submit)) {
    OnKeyRelease();
  }
}

void RotateSpinner::OnKeyRelease() {
  keyFlickHeld = false;
  const float held = static_cast<float>(Time::time) - keyPressTime;
  // The hardest flick is the one whose torque reaches the bound.
  const float hardest = powerFactor > 0 ? velocityLimit / powerFactor : keyFlickPower;
  rotationDirection = keyDirection;
  const bool against = previousRotationDirection != 0 && previousRotationDirection != rotationDirection;
  rotationPower = SpinGesture::KeyFlickPower(held, keyFlickPower, hardest, keyFullPowerSeconds, against);
  swing = true;
  previousRotationDirection = rotationDirection;
}
