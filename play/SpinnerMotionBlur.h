// Motion blur of the spinner that grows with its speed, as a toy turning
// fast looks to the eye: none up to `startSpeed`, the skin wholly blurred
// from `fullSpeed` on (degrees per second either way), eased in between.
// The shadow under it stays sharp: blurred it looks the same, and costs a
// second smeared picture every frame at speed. Reduce motion leaves the blur
// on: it is no decoration but the spin the player made, and a blurred spin
// flickers less than a sharp one.
#pragma once
#include "platform/core/Component.h"

class Rigidbody2D;
class SpriteRenderer;

class SpinnerMotionBlur : public Component {
  SPINNER_COMPONENT(SpinnerMotionBlur)

 public:
  Handle<Rigidbody2D> body;        // whose speed is read
  Handle<SpriteRenderer> picture;  // the skin
  float startSpeed = 360;
  float fullSpeed = 3600;

  void Update() override;

  // The blur (0..1) at `degreesPerSecond`, either way round.
  float BlurAt(float degreesPerSecond) const;
};
