// An interstitial moment: when its scene object becomes active, the networks
// are tried in the order of its call type and the first interstitial that is
// ready is shown; the networks that were not ready prepare one for next time.
// The first main-menu moment of a run waits `delay` seconds instead. No
// moment shows anything while a screen that opened by itself (the privacy
// notice, the daily reward, the rate offer) is up or waiting: it comes after.
#pragma once
#include "ads/LooseEnum.h"
#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"

enum class CallType { MainMenu = 0, Selection = 1, Pause = 2, GameEnd = 3 };
SPINNER_LOOSE_ENUM(CallType, "MainMenu", "Selection", "Pause", "GameEnd")

class InterstitialTrigger : public Component {
  SPINNER_COMPONENT(InterstitialTrigger)

 public:
  CallType CallTypeName = CallType::MainMenu;  // the moment this trigger stands for
  bool mybool = false;  // forces the moment to GameEnd when the trigger is created
  float delay = 3;      // seconds: the wait after the first main-menu activation

  SPINNER_CLASS_WIDE(bool, firstTimeOnMainMenu, true);

  void MainMenuDelay();
  // Runs this trigger's waterfall now; logs the networks asked in order.
  void RunWaterfall();

  void Awake() override;
  void OnEnable() override;

 private:
  void RunWaterfallInTurn();
  Routine WaterfallAfterTheScreensInLine();
};
