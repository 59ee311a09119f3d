/*
 * Keeps the displayed balance in step with GlobalVariables::totalCoins. OnEnable shows the current
 * value without a greeting; Update then polls for changes, and shown_ remembers what the player
 * last saw.
 */
#include "shop/CoinBalance.h"

#include <string>

#include "platform/ads/AdOverlay.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SettingCodec.h"
#include "platform/ui/Text.h"
#include "progress/GlobalVariables.h"
#include "progress/PopUpTurns.h"

SPINNER_REGISTER_COMPONENT(CoinBalance)

namespace {
constexpr const char* kPlusState = "+Coins";
constexpr const char* kPlusLabel = "PlusText";

// Something over the menu that hides the balance and goes away by itself.
bool MenuCovered() { return PopUpTurns::AnyInLine() || AdOverlay::IsShowing(); }
}  // namespace

void CoinBalance::Reflect(TypeBuilder<CoinBalance>& t) {
  t.Setting("coinsText", &CoinBalance::coinsText).Setting("plusCoins", &CoinBalance::plusCoins);
}

void CoinBalance::OnEnable() { Show(GlobalVariables::totalCoins); }

void CoinBalance::Update() {
  const int balance = GlobalVariables::totalCoins;
  // While covered, shown_ stays behind, so gains add up: 100 shown, then +50 and +20, is greeted
  // once as "+70".
  if (balance == shown_ || MenuCovered()) return;
  // The gain is taken before Show overwrites shown_. A fall in the balance is shown without a
  // greeting.
  if (balance > shown_) Greet(balance - shown_);
  Show(balance);
}

void CoinBalance::Show(int balance) {
  // Recorded even without a text field, or Update would greet the same gain again on its next run.
  shown_ = balance;
  if (coinsText) coinsText->SetText(std::to_string(balance));
}

void CoinBalance::Greet(int gain) {
  Animator* plus = plusCoins.Get();
  if (!plus) return;
  GameObject* label = plus->gameObject()->Find(kPlusLabel);
  Text* text = label ? label->GetComponent<Text>() : nullptr;
  if (text) text->SetText("+" + std::to_string(gain));
  else Log::Warning("CoinBalance: " + plus->gameObject()->Path() + " has no \"" + kPlusLabel + "\" text");
  plus->Play(kPlusState, 0, 0.f);
}
