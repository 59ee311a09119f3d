/*
 * Sends the game's pulses through one helper that asks for the vibration switch on each call.
 */
#include "sound/Haptics.h"

#include "platform/device/Vibration.h"
#include "progress/PlayerSwitches.h"

namespace {
void Pulse(float seconds, float strength) {
  if (PlayerSwitches::On(PlayerSwitch::Vibration)) Vibration::Pulse(seconds, strength);
}
}  // namespace

namespace Haptics {

void CoinsPaidOut() { Pulse(kPayoutSeconds, kPayoutStrength); }
void TopSpeedReached() { Pulse(kTopSpeedSeconds, kTopSpeedStrength); }
// Call this after the switch reads as on, or nothing is felt.
void SwitchedOn() { Pulse(kSwitchedOnSeconds, kSwitchedOnStrength); }

}  // namespace Haptics
