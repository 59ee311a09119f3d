// The spinner's per-frame step: the timed countdown, angle sampling, and the
// pointer's press, drag and release turned into torque requests that the next
// physics step carries out.
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/EventSystem.h"
#include "platform/world/Camera.h"
#include "play/RotateSpinner.h"
#include "play/SpinGesture.h"
#include "play/SpinScore.h"
#include "progress/GlobalVariables.h"

namespace {
constexpr int kPrimaryButton = 0;
constexpr float kMeasuringWindowSeconds = 0.1f;
}  // namespace

void RotateSpinner::Update() {
  // Box2D integrates the torque after our per-step bound; bound it again here
  // so that nothing in the frame ever sees the spinner above the limit.
  BoundAngularVelocity();
  RunCountdown();
  if (!canRotate) {
    keyFlickHeld = false;  // a key held into a menu flicks nothing when it comes up
    return;
  }
  currentAngle = SpinScore::Normalised(gameObject()->WorldRotationZ());
  if (!countingStarted && startRotate) StartCoroutine("StartCountingPoints");
  KeyInput();
  // A tap on a control belongs to the control, not to the spinner.
  if (EventSystem::currentSelectedGameObject()) return;
  if (Input::GetMouseButtonDown(kPrimaryButton)) OnPress();
  else if (Input::GetMouseButton(kPrimaryButton)) OnHold();
  else if (Input::GetMouseButtonUp(kPrimaryButton)) OnRelease();
}

Vec3 RotateSpinner::PointerWorldPoint() const {
  Camera* camera = Camera::main();
  if (!camera) return {};
  const Vec2 screen = Input::mousePosition();
  Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  world.z = 0;
  return world;
}

void RotateSpinner::OnPress() {
  const Vec3 p = PointerWorldPoint();
  startPosition = initialPositionForRelease = startPosition2 = p;
  endPosition = endPosition2 = PointerWorldPoint();
  startTime = static_cast<float>(Time::time);
  NoteFirstTouch();
  swing = false;
  // A release lost while input was off would leave an old window running
  // beside the new one; one window per press.
  StopCoroutine("CheckDifference");
  StartCoroutine("CheckDifference");
}

void RotateSpinner::OnHold() {
  endPosition = endPosition2 = PointerWorldPoint();
  const float z = SpinGesture::CrossZ(startPosition, endPosition);
  crossProduct = {0, 0, z};
  rotationDirection = SpinGesture::DirectionOf(z);
  normalizedCrossProduct = {0, 0, static_cast<float>(rotationDirection)};
  currentlyRotating = true;
  startPosition = endPosition;
  difference = endPosition2 - startPosition2;
  rotationPower = SpinGesture::DragPower(startPosition2, endPosition2);
}

void RotateSpinner::OnRelease() {
  StopCoroutine("CheckDifference");
  const float held = static_cast<float>(Time::time) - startTime;
  if (held > maxTimeInterval) return;  // a slow press is no flick
  endPosition = PointerWorldPoint();
  const float z = SpinGesture::CrossZ(initialPositionForRelease, endPosition);
  crossProduct = {0, 0, z};
  normalizedCrossProduct = {0, 0, static_cast<float>(SpinGesture::DirectionOf(z))};
  difference = endPosition - initialPositionForRelease;
  // A flick along a line through the centre keeps the last direction.
  if (int direction = SpinGesture::DirectionOf(z); direction != 0) rotationDirection = direction;
  const bool against = previousRotationDirection != 0 && previousRotationDirection != rotationDirection;
  SpinGesture::FlickPower(difference.Length(), held, against, rotationPower);
  swing = true;
  previousRotationDirection = rotationDirection;
}

// What every press does, a key's too: the game is under way, and the first
// press of the scene swaps the shop button for the pause button, hides the
// hint and starts the timed level's clock.
void RotateSpinner::NoteFirstTouch() {
  startRotate = true;
  if (initialSpin == 0) {
    initialSpin = static_cast<float>(Time::time);
    if (ButtonShop) ButtonShop->SetActive(false);
    if (ButtonPause) ButtonPause->SetActive(true);
    if (GameObject* parent = gameObject()->parent())
      if (GameObject* hint = parent->Find("HandHolder")) hint->SetActive(false);
  }
  if (GlobalVariables::timerMode && !initiateTimer) initiateTimer = true;
}

Routine RotateSpinner::CheckDifference() {
  co_await WaitForSeconds{kMeasuringWindowSeconds};
  startPosition2 = endPosition2;
  StartCoroutine("CheckDifference");
}
