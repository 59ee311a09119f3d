/*
 * Writes the current local time as the last visit and saves it, on pause, on quit or when other
 * code calls Store directly.
 */
#include "shop/LastVisit.h"

#include "platform/device/Clock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "shop/DailyRewardStreak.h"

SPINNER_REGISTER_COMPONENT(LastVisit)

void LastVisit::Reflect(TypeBuilder<LastVisit>&) {}

void LastVisit::Store() {
  PlayerPrefs::SetString(PrefKeys::VremeQuit, DailyRewardStreak::VremeQuitText(Clock::Now()));
  PlayerPrefs::Save();
}

void LastVisit::OnApplicationPause(bool paused) {
  if (paused) Store();
}

void LastVisit::OnApplicationQuit() { Store(); }
