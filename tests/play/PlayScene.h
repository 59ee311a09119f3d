// The real play scene ("GamePlay" from scenes/) driven through the pointer:
// press, drag and release at world points, seen through the scene's camera.
#pragma once
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/RotateSpinner.h"
#include "tests/support/TestEngine.h"


class PlayScene : public TestEngine {
 public:
  static constexpr float kFrame = 1.0f / 60;

  // Loads "GamePlay" and runs until its components have started.
  void LoadPlay();
  RotateSpinner& spinner();
  Rigidbody2D& spinnerBody();
  Rigidbody2D& shadowBody();
  float Omega();                 // the spinner's angular velocity, degrees per second
  void SetOmega(float degreesPerSecond);  // both bodies, as a spin already under way
  GameObject* Find(const std::string& path);

  // One frame each, at a world point.
  void Press(Vec2 world);
  void Move(Vec2 world);
  void Release(Vec2 world);
  // The pointer held still for `frames` frames.
  void Hold(int frames);
  // Press at `radius` and `fromDegrees` round the centre, move along the circle
  // to `toDegrees` in `frames` frames, and release there.
  void Arc(float radius, float fromDegrees, float toDegrees, int frames, bool release = true);
  // A quick first press and release that starts the game without spinning it.
  void TapCentre();

  static Vec2 OnCircle(float radius, float degrees);

 private:
  Vec2 ToScreen(Vec2 world);
};
