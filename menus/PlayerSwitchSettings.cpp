/*
 * Shows and flips two player settings. PlayerSwitches holds the values and this component keeps no
 * copy: each flip writes there, plays a click and then redraws both images through ShowSwitches.
 */
#include "menus/PlayerSwitchSettings.h"

#include "platform/core/SettingCodec.h"
#include "platform/ui/Image.h"
#include "progress/PlayerSwitches.h"
#include "sound/Haptics.h"
#include "sound/SoundManager.h"

SPINNER_REGISTER_COMPONENT(PlayerSwitchSettings)

namespace {
void ShowOff(const Handle<Image>& offImage, bool off) {
  // The image marks the off state, so callers pass the switch's value inverted.
  if (Image* image = offImage.Get()) image->SetEnabled(off);
}

void Click() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
}
}  // namespace

void PlayerSwitchSettings::Reflect(TypeBuilder<PlayerSwitchSettings>& t) {
  t.Setting("vibrationOff", &PlayerSwitchSettings::vibrationOff)
      .Setting("reduceMotionOff", &PlayerSwitchSettings::reduceMotionOff)
      .Op("ShowSwitches", &PlayerSwitchSettings::ShowSwitches)
      .Op("VibrationOnOff", &PlayerSwitchSettings::VibrationOnOff)
      .Op("ReduceMotionOnOff", &PlayerSwitchSettings::ReduceMotionOnOff);
}

void PlayerSwitchSettings::Start() { ShowSwitches(); }

// Reads the stored values afresh, so it can also be called whenever they may have changed
// elsewhere.
void PlayerSwitchSettings::ShowSwitches() {
  ShowOff(vibrationOff, !PlayerSwitches::On(PlayerSwitch::Vibration));
  ShowOff(reduceMotionOff, !PlayerSwitches::On(PlayerSwitch::ReduceMotion));
}

void PlayerSwitchSettings::VibrationOnOff() {
  // The new value is taken once, before Set, because reading the switch afterwards would give the
  // flipped state.
  const bool on = !PlayerSwitches::On(PlayerSwitch::Vibration);
  PlayerSwitches::Set(PlayerSwitch::Vibration, on);
  Click();
  // Comes after Set, when vibration is already stored as on; switching it off gives no pulse.
  if (on) Haptics::SwitchedOn();
  ShowSwitches();
}

void PlayerSwitchSettings::ReduceMotionOnOff() {
  PlayerSwitches::Set(PlayerSwitch::ReduceMotion, !PlayerSwitches::On(PlayerSwitch::ReduceMotion));
  Click();
  ShowSwitches();
}
