// The game's vibration, beside its sounds: a short pulse for each payout of
// coins and a longer one when the spinner reaches its top speed, none while
// the player has vibration switched off. What feels them is the front end's
// (a gamepad, a phone).
#pragma once

namespace Haptics {

inline constexpr float kPayoutSeconds = 0.05f, kPayoutStrength = 0.6f;
inline constexpr float kTopSpeedSeconds = 0.35f, kTopSpeedStrength = 1.f;
inline constexpr float kSwitchedOnSeconds = 0.1f, kSwitchedOnStrength = 0.6f;

void CoinsPaidOut();
void TopSpeedReached();
// The vibration switch has just been turned on: the player feels what it does.
void SwitchedOn();

}  // namespace Haptics
