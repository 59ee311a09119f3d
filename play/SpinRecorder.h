// Keeps the personal records as the spinner turns. A spin starts when a flick
// or drag brings the spinner above `startSpeed` and ends when it comes to
// rest; at every physics step it adds its time and turns to the totals and
// raises the top speed and the longest spin as they are beaten, so any save
// of the records includes the spin under way.
//
// It also keeps the game-over pop-up's line: what fell in this scene's game
// (the records at the scene's start against the records now). A spin that
// coasts on after the game has ended is still the player's, so the line may
// grow while the pop-up is up.
//
// Sits on the spinner after RotateSpinner, so each step reads the speed
// RotateSpinner has just bounded.
#pragma once
#include <string>

#include "platform/core/Component.h"

class Rigidbody2D;
class Text;

class SpinRecorder : public Component {
  SPINNER_COMPONENT(SpinRecorder)

 public:
  // --- Settings ---
  float startSpeed = 30;   // degrees per second (5 RPM): slower is a nudge, not a spin
  float restSpeed = 0.2f;  // degrees per second; the sleeping body reads 0
  Handle<Text> newRecordText;  // the game-over pop-up's line; its object is off while nothing fell

  // --- Working state ---
  bool spinning = false;
  double spinSeconds = 0;  // seconds of game time since this spin started
  float spinTopRpm = 0;  // this spin's top speed; the last spin's while at rest

  void Start() override;
  void FixedUpdate() override;

  // Revolutions per minute from degrees per second, either direction.
  static float Rpm(float degreesPerSecond);

 private:
  void Follow(float speed, float dt);
  void ShowWhatFell();

  Handle<Rigidbody2D> body_;
  int topSpeedAtStart_ = 0;
  int longestSpinAtStart_ = 0;
  std::string shownLine_;
};
