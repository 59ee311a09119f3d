/*
 * Holds the shared progress values and fills them from the preference store. The first copy to
 * awake loads the balance, high score, records and switches; later copies leave them alone.
 */
#include "progress/GlobalVariables.h"

#include "platform/core/Engine.h"
#include "platform/core/Globals.h"
#include "platform/core/KeepAlive.h"
#include "progress/PersonalRecords.h"
#include "progress/PlayerSwitches.h"
#include "progress/PrefKeys.h"
#include "progress/StoredCount.h"

SPINNER_REGISTER_COMPONENT(GlobalVariables)
SPINNER_GLOBAL(totalCoins, "totalCoins", GlobalVariables::totalCoins)
SPINNER_GLOBAL(hiScore, "hiScore", GlobalVariables::hiScore)
SPINNER_GLOBAL(indexOfEquippedItem, "indexOfEquippedItem", GlobalVariables::indexOfEquippedItem)
SPINNER_GLOBAL(timerMode, "timerMode", GlobalVariables::timerMode)

void GlobalVariables::Reflect(TypeBuilder<GlobalVariables>& t) { t.Op("DisableLog", &GlobalVariables::DisableLog); }

// RotateSpinner::LoadProgress calls this too, so a balance changed only in memory is replaced by
// the stored one there. Write changes to the store before that happens.
void GlobalVariables::LoadStoredProgress() {
  if (auto coins = StoredCount::Read(PrefKeys::TotalCoins, "GlobalVariables")) totalCoins = *coins;
  if (auto best = StoredCount::Read(PrefKeys::HiScore, "GlobalVariables")) hiScore = *best;
}

void GlobalVariables::Awake() {
  // A second copy must not read the store over the coins the run holds.
  if (!KeepAliveOnce(*this)) return;
  LoadStoredProgress();
  PersonalRecords::LoadStored();
  PlayerSwitches::LoadStored();
}
