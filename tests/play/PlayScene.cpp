/*
 * Turns steps given in world units into pointer events on the running scene. Press, Move and
 * Release each queue one event at the point the main camera projects to and then run a frame, so
 * events are handled one by one. Arc and TapCentre are built from these. LoadPlay must come first,
 * because the accessors dereference the spinner's instance.
 */
#include "tests/play/PlayScene.h"

#include <cmath>

#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/world/Camera.h"

void PlayScene::LoadPlay() {
  SceneManager::LoadScene("GamePlay");
  Frames(2);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
  ASSERT_NE(RotateSpinner::Instance(), nullptr);
}

RotateSpinner& PlayScene::spinner() { return *RotateSpinner::Instance(); }
Rigidbody2D& PlayScene::spinnerBody() { return *spinner().spinnerBody; }
Rigidbody2D& PlayScene::shadowBody() { return *spinner().shadowBody; }
float PlayScene::Omega() { return spinnerBody().angularVelocity(); }

void PlayScene::SetOmega(float degreesPerSecond) {
  spinnerBody().SetAngularVelocity(degreesPerSecond);
  shadowBody().SetAngularVelocity(degreesPerSecond);
}

GameObject* PlayScene::Find(const std::string& path) { return engine().FindByPath(path); }

Vec2 PlayScene::ToScreen(Vec2 world) {
  Camera* camera = Camera::main();
  EXPECT_NE(camera, nullptr);
  // ASSERT can't be used in a function that returns a value, so a missing camera is reported and
  // the origin returned.
  if (!camera) return {};
  Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
  return {s.x, s.y};
}

void PlayScene::Press(Vec2 world) {
  Input::QueuePointerDown(0, ToScreen(world));
  Frames(1, kFrame);
}

void PlayScene::Move(Vec2 world) {
  Input::QueuePointerMove(0, ToScreen(world));
  Frames(1, kFrame);
}

void PlayScene::Release(Vec2 world) {
  Input::QueuePointerUp(0, ToScreen(world));
  Frames(1, kFrame);
}

void PlayScene::Hold(int frames) { Frames(frames, kFrame); }

Vec2 PlayScene::OnCircle(float radius, float degrees) {
  return {radius * std::cos(degrees * kDeg2Rad), radius * std::sin(degrees * kDeg2Rad)};
}

void PlayScene::Arc(float radius, float fromDegrees, float toDegrees, int frames, bool release) {
  Press(OnCircle(radius, fromDegrees));
  // Arc(2, 0, 60, 6) presses at 0, moves to 10, 20, 30, 40 and 50 degrees, and releases at 60:
  // seven frames in all.
  for (int i = 1; i < frames; ++i)
    Move(OnCircle(radius, fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / frames));
  if (release) Release(OnCircle(radius, toDegrees));
  else Move(OnCircle(radius, toDegrees));
}

void PlayScene::TapCentre() {
  Press({0, 0});
  Release({0, 0});
}
