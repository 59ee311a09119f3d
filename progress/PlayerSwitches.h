// The player's switches beside sound and music in the settings panel:
// vibration (on until switched off) and reduce motion (the device's own
// preference until switched). Each is stored under its key when flipped and
// read from the store when the progress is loaded; reduce motion is handed
// to the platform (ReducedMotion), which keeps the screen still by it.
#pragma once

enum class PlayerSwitch { Vibration, ReduceMotion };

namespace PlayerSwitches {

bool On(PlayerSwitch which);
// Stores the new value and saves the store.
void Set(PlayerSwitch which, bool on);
// What the store holds; a key never written leaves the default.
void LoadStored();

}  // namespace PlayerSwitches
