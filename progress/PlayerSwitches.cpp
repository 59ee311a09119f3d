#include "progress/PlayerSwitches.h"

#include <optional>

#include "platform/core/Globals.h"
#include "platform/core/StaticReset.h"
#include "platform/device/ReducedMotion.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"

namespace {

bool vibrationOn = true;

SPINNER_STATIC_RESET(PlayerSwitches, [] { vibrationOn = true; })
SPINNER_GLOBAL(vibrationOn, "vibrationOn", vibrationOn)
SPINNER_GLOBAL(reduceMotion, "reduceMotion", ReducedMotion::on())

// A stored switch: 1 on, 0 off; none when the key was never written, or
// holds no whole number (warned about by the store), so that the default
// stands. Any other number reads as on, as the sound switches read anything but 0.
std::optional<bool> Stored(const char* key) {
  const std::optional<int> value = PlayerPrefs::GetWholeNumber(key);
  if (!value) return std::nullopt;
  return *value != 0;
}

const char* KeyOf(PlayerSwitch which) {
  return which == PlayerSwitch::Vibration ? PrefKeys::VibrationOn : PrefKeys::ReduceMotion;
}

}  // namespace

namespace PlayerSwitches {

bool On(PlayerSwitch which) { return which == PlayerSwitch::Vibration ? vibrationOn : ReducedMotion::on(); }

void Set(PlayerSwitch which, bool on) {
  if (which == PlayerSwitch::Vibration) vibrationOn = on;
  else ReducedMotion::SetChoice(on);
  PlayerPrefs::SetInt(KeyOf(which), on ? 1 : 0);
  PlayerPrefs::Save();
}

void LoadStored() {
  vibrationOn = Stored(PrefKeys::VibrationOn).value_or(true);
  ReducedMotion::SetChoice(Stored(PrefKeys::ReduceMotion));
}

}  // namespace PlayerSwitches
