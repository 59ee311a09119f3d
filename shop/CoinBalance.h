// The player's coin balance where it is on show outside play (the main menu):
// it follows GlobalVariables.totalCoins, whoever changes it, and greets every
// rise (a daily reward, free coins for a video) with the "+Coins" animation
// and the amount gained. What changed while it was hidden is shown as it is.
// A change while a screen that opened by itself (the daily reward, the
// privacy notice, the rate offer) or an advertisement lies over the menu
// waits until it has gone, so the player sees the balance grow.
#pragma once
#include "platform/core/Component.h"

class Animator;
class Text;

class CoinBalance : public Component {
  SPINNER_COMPONENT(CoinBalance)

 public:
  Handle<Text> coinsText;       // the balance
  Handle<Animator> plusCoins;   // plays "+Coins"; its child "PlusText" shows the gain

  int Shown() const { return shown_; }

  void OnEnable() override;
  void Update() override;

 private:
  void Show(int balance);
  void Greet(int gain);

  int shown_ = 0;
};
