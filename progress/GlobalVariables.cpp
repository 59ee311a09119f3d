#include "progress/GlobalVariables.h"

#include "platform/core/Engine.h"
#include "platform/core/Globals.h"
#include "platform/core/StaticReset.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"

SPINNER_REGISTER_COMPONENT(GlobalVariables)
SPINNER_STATIC_RESET(GlobalVariables, [] { GlobalVariables::ResetToProcessStart(); })
SPINNER_GLOBAL(totalCoins, "totalCoins", GlobalVariables::totalCoins)
SPINNER_GLOBAL(hiScore, "hiScore", GlobalVariables::hiScore)
SPINNER_GLOBAL(indexOfEquippedItem, "indexOfEquippedItem", GlobalVariables::indexOfEquippedItem)
SPINNER_GLOBAL(timerMode, "timerMode", GlobalVariables::timerMode)

void GlobalVariables::Reflect(TypeBuilder<GlobalVariables>& t) { t.Op("DisableLog", &GlobalVariables::DisableLog); }

void GlobalVariables::ResetToProcessStart() {
  totalCoins = 100;
  hiScore = 0;
  shopItems.clear();
  indexOfEquippedItem = 0;
  coinsReward = 250;
  allowStartInterstitialToShow = false;
  timerMode = false;
}

void GlobalVariables::Awake() {
  Engine::Get().DontDestroyOnLoad(gameObject());
  if (PlayerPrefs::HasKey(PrefKeys::TotalCoins)) totalCoins = PlayerPrefs::GetInt(PrefKeys::TotalCoins);
  if (PlayerPrefs::HasKey(PrefKeys::HiScore)) hiScore = PlayerPrefs::GetInt(PrefKeys::HiScore);
}
