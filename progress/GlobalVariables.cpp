#include "progress/GlobalVariables.h"

#include "platform/core/Engine.h"
#include "platform/core/Globals.h"
#include "platform/core/KeepAlive.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"

SPINNER_REGISTER_COMPONENT(GlobalVariables)
SPINNER_GLOBAL(totalCoins, "totalCoins", GlobalVariables::totalCoins)
SPINNER_GLOBAL(hiScore, "hiScore", GlobalVariables::hiScore)
SPINNER_GLOBAL(indexOfEquippedItem, "indexOfEquippedItem", GlobalVariables::indexOfEquippedItem)
SPINNER_GLOBAL(timerMode, "timerMode", GlobalVariables::timerMode)

void GlobalVariables::Reflect(TypeBuilder<GlobalVariables>& t) { t.Op("DisableLog", &GlobalVariables::DisableLog); }

namespace {

std::optional<int> StoredCount(const char* key) {
  std::optional<int> count = PlayerPrefs::GetWholeNumber(key);
  if (count && *count < 0) {
    Log::Warning(std::string("GlobalVariables: stored \"") + key + "\" is negative (" + std::to_string(*count) +
                 "); read as 0");
    return 0;
  }
  return count;
}

}  // namespace

void GlobalVariables::LoadStoredProgress() {
  if (auto coins = StoredCount(PrefKeys::TotalCoins)) totalCoins = *coins;
  if (auto best = StoredCount(PrefKeys::HiScore)) hiScore = *best;
}

void GlobalVariables::Awake() {
  // A second copy must not read the store over the coins the run holds.
  if (!KeepAliveOnce(*this)) return;
  LoadStoredProgress();
}
