// The spinner's per-physics-step work: the spin sound follows the speed, the
// requested torque goes to both bodies, the speed is bounded, and the sparks
// and the end button follow how fast the spinner still turns. Slowing down is
// left to the bodies' angular drag.
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/RotateSpinner.h"
#include "progress/GlobalVariables.h"
#include "sound/Haptics.h"

namespace {
// Speed (degrees per second) heard at full volume; the top speed plays at 0.8.
constexpr float kFullVolumeSpeed = 5000;
constexpr float kRestSpeed = 0.2f;
constexpr float kSlowSpeed = 10;
constexpr float kEndButtonSpeed = 30;
// Within this share of the bound the spinner is at its top speed; below the
// second it may reach it again.
constexpr float kTopSpeedShare = 0.999f;
constexpr float kTopSpeedAgainShare = 0.9f;
// Seconds after the first press before a slow spin may offer the end button.
constexpr float kEndButtonDelay = 3;
}  // namespace

void RotateSpinner::FixedUpdate() {
  if (!spinnerBody) return;
  FollowSpeedWithSound(spinnerBody->angularVelocity());
  ApplyRequestedTorque();
  BoundAngularVelocity();
  FollowSpeedWithEffects(spinnerBody->angularVelocity());
  FollowTopSpeed(spinnerBody->angularVelocity());
}

// A long pulse when the spinner reaches the bound; once more only after it
// has fallen clearly below, not at every step it is held there.
void RotateSpinner::FollowTopSpeed(float omega) {
  const float speed = std::fabs(omega);
  if (!atTopSpeed && speed >= velocityLimit * kTopSpeedShare) {
    atTopSpeed = true;
    Haptics::TopSpeedReached();
  } else if (atTopSpeed && speed < velocityLimit * kTopSpeedAgainShare) {
    atTopSpeed = false;
  }
}

void RotateSpinner::FollowSpeedWithSound(float omega) {
  if (omega != 0 && audiosource) audiosource->volume = std::fabs(omega / kFullVolumeSpeed);
}

void RotateSpinner::ApplyRequestedTorque() {
  if (!currentlyRotating && !swing) return;
  totalPower = powerFactor * (rotationPower * static_cast<float>(rotationDirection));
  totalPower = Clamp(totalPower, -velocityLimit, velocityLimit);
  spinnerBody->AddTorque(totalPower, ForceMode2D::Force);
  if (shadowBody) shadowBody->AddTorque(totalPower, ForceMode2D::Force);
  currentlyRotating = false;
  swing = false;
}

void RotateSpinner::BoundAngularVelocity() {
  if (!spinnerBody) return;
  const float omega = spinnerBody->angularVelocity();
  const float bounded = Clamp(omega, -velocityLimit, velocityLimit);
  if (bounded != omega) spinnerBody->SetAngularVelocity(bounded);
  if (shadowBody) shadowBody->SetAngularVelocity(bounded);
}

void RotateSpinner::FollowSpeedWithEffects(float omega) {
  const float sinceFirstPress = static_cast<float>(Time::time) - initialSpin;
  const bool mayOfferEnd = startRotate && sinceFirstPress > kEndButtonDelay && !GlobalVariables::timerMode;
  if (std::fabs(omega) < kRestSpeed && mayOfferEnd) {
    SetBlatepartPlaying(false);  // at rest: the game goes on until the player ends it
    return;
  }
  if (std::fabs(omega) < kSlowSpeed) {
    SetBlatepartPlaying(false);
    previousRotationDirection = 0;  // a new flick may go either way at full power
    return;
  }
  SetBlatepartPlaying(true);
  const bool slow = std::fabs(omega) < kEndButtonSpeed;
  if (!ButtonEnd) return;
  if (slow && !ButtonEnd->activeSelf() && mayOfferEnd) ButtonEnd->SetActive(true);
  if (!slow && ButtonEnd->activeSelf()) ButtonEnd->SetActive(false);
}

void RotateSpinner::SetBlatepartPlaying(bool playing) {
  ParticleSystem* effect = blatepart_.Get();
  if (!effect) return;
  if (!playing) effect->Stop();
  else if (!effect->isEmitting()) effect->Play();
}
