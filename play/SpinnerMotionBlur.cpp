/*
 * Reads the body's speed each frame and writes the matching blur to the picture's renderer,
 * holding nothing between frames.
 */
#include "play/SpinnerMotionBlur.h"

#include <cmath>

#include "platform/core/SettingCodec.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/Rigidbody2D.h"

SPINNER_REGISTER_COMPONENT(SpinnerMotionBlur)

void SpinnerMotionBlur::Reflect(TypeBuilder<SpinnerMotionBlur>& t) {
  t.Setting("body", &SpinnerMotionBlur::body)
      .Setting("picture", &SpinnerMotionBlur::picture)
      .Setting("startSpeed", &SpinnerMotionBlur::startSpeed)
      .Setting("fullSpeed", &SpinnerMotionBlur::fullSpeed);
}

float SpinnerMotionBlur::BlurAt(float degreesPerSecond) const {
  const float speed = std::fabs(degreesPerSecond);
  if (!(speed > startSpeed)) return 0;  // NaN too
  // With fullSpeed not above startSpeed the blur switches straight to full, which also keeps the
  // division below from a zero or negative range.
  if (!(fullSpeed > startSpeed) || speed >= fullSpeed) return 1;
  const float t = (speed - startSpeed) / (fullSpeed - startSpeed);
  // At 1170 degrees per second t is 0.25 and the blur about 0.16.
  return t * t * (3 - 2 * t);  // no sudden start or stop of the blur
}

void SpinnerMotionBlur::Update() {
  if (SpriteRenderer* r = picture.Get()) r->spinBlur = body ? BlurAt(body->angularVelocity()) : 0;
}
