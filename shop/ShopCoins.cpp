// The shop's coin counter and the free-coins reward, which pays into it.
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/Coins.h"
#include "progress/GlobalVariables.h"
#include "progress/PrefKeys.h"
#include "shop/Shop.h"

namespace {
constexpr const char* kPlusHolderPath = "AnimationHolder/CoinsHolder/+CoinsHolder";
constexpr const char* kPlusState = "+Coins";
}  // namespace

// The total is refreshed first, so it is right even on a panel that lacks the "+" counter. The "+"
// text takes coinsReward, not an amount passed in, so this fits only a payout of that size.
void Shop::SetCoinsText() {
  ShowCoins();
  GameObject* holder = gameObject()->FindOrLog(kPlusHolderPath);
  // This child and the label below are found by position; reordering them in the scene breaks the
  // counter.
  GameObject* plus = holder ? holder->GetChild(0) : nullptr;
  if (!plus) {
    Log::Warning("Shop: " + gameObject()->Path() + " has no \"+\" counter below " + kPlusHolderPath);
    return;
  }
  GameObject* label = plus->GetChild(2);
  Text* text = label ? label->GetComponent<Text>() : nullptr;
  if (text) text->SetText("+" + std::to_string(GlobalVariables::coinsReward));
  else Log::Warning("Shop: " + plus->Path() + " has no \"+\" text at child 2");
  // A shop that is switched off has nobody to show the animation to.
  Animator* animator = plus->GetComponent<Animator>();
  if (animator && plus->activeInHierarchy()) animator->Play(kPlusState, 0, 0);
}

// The new total is stored and flushed before a shop is looked up, so the reward counts in scenes
// without one.
void Shop::PayFreeCoinsReward() {
  GlobalVariables::totalCoins = Coins::Add(GlobalVariables::totalCoins, GlobalVariables::coinsReward);
  PlayerPrefs::SetInt(PrefKeys::TotalCoins, GlobalVariables::totalCoins);
  PlayerPrefs::Save();
  if (Shop* shop = Shop::Instance()) shop->SetCoinsText();
}
