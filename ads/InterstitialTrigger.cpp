/*
 * Turns the activation of a scene object into one run through the ad networks. OnEnable either
 * delays the run, for the first main-menu moment, or passes it to RunWaterfallInTurn, which holds
 * it back in a coroutine while PopUpTurns has screens in line. RunWaterfall then walks the order
 * of the call type and logs which networks were asked. The flag for the first main-menu moment is
 * class-wide, so the triggers share it.
 */
#include "ads/InterstitialTrigger.h"

#include "ads/AdsKeys.h"
#include "ads/InterstitialSteps.h"
#include "platform/ads/NetworkA.h"
#include "platform/core/ActivationCause.h"
#include "platform/core/Log.h"
#include "progress/PopUpTurns.h"

SPINNER_REGISTER_COMPONENT(InterstitialTrigger)

namespace {

const char* NameOf(CallType type) {
  switch (type) {
    case CallType::MainMenu: return "MainMenu";
    case CallType::Selection: return "Selection";
    case CallType::Pause: return "Pause";
    case CallType::GameEnd: return "GameEnd";
  }
  return "unknown";
}

// Each order stops at the first step that shows something.
bool RunOrder(CallType type, std::string& asked) {
  using namespace InterstitialSteps;
  // The || chain stops at the first true. For MainMenu with A and C not ready and B ready, `asked`
  // becomes "A(Main Menu End), C, B", and D and E are not touched.
  switch (type) {
    case CallType::MainMenu:
      return AskA(AdsKeys::MainMenuEnd, asked) || AskC(asked) || AskB(asked) || AskD(asked) ||
             AskE(asked);
    case CallType::Selection:
      return AskA(AdsKeys::Static, asked) || AskB(asked) || AskC(asked) || AskD(asked) ||
             AskE(asked);
    case CallType::Pause:
      return AskC(asked) || AskB(asked) || AskD(asked) || AskE(asked);
    case CallType::GameEnd:
      return AskA(AdsKeys::GameLoopEnd, asked) || AskB(asked) || AskC(asked) || AskD(asked) ||
             AskE(asked);
  }
  return false;
}

}  // namespace

void InterstitialTrigger::Reflect(TypeBuilder<InterstitialTrigger>& t) {
  t.Setting("CallTypeName", &InterstitialTrigger::CallTypeName)
      .Setting("mybool", &InterstitialTrigger::mybool)
      .Setting("delay", &InterstitialTrigger::delay)
      .Op("MainMenuDelay", &InterstitialTrigger::MainMenuDelay)
      .Op("RunWaterfall", &InterstitialTrigger::RunWaterfall);
}

void InterstitialTrigger::Awake() {
  if (mybool) CallTypeName = CallType::GameEnd;
  // Asked for when the trigger is created, because a step that finds nothing cached shows nothing;
  // a location that already has an interstitial is left alone.
  for (const char* location : {AdsKeys::MainMenuStart, AdsKeys::Static, AdsKeys::GameLoopEnd, AdsKeys::MainMenuEnd})
    if (!NetworkA::hasInterstitial(location)) NetworkA::cacheInterstitial(location);
}

void InterstitialTrigger::OnEnable() {
  // Shown again after a panel covered it: the moment has passed already.
  if (ActivationCause::Restoring()) return;
  if (CallTypeName == CallType::MainMenu && firstTimeOnMainMenu) {
    Invoke("MainMenuDelay", delay);
    // Cleared as the wait begins, not when it ends, so a main-menu trigger enabled in the meantime
    // goes straight to its turn.
    firstTimeOnMainMenu = false;
    return;
  }
  RunWaterfallInTurn();
}

// The first main-menu moment of a run comes back here once its wait is over
// (game time, dropped with the trigger); by then network A has had time to cache.
void InterstitialTrigger::MainMenuDelay() {
  // The trigger may have been switched off during the wait; the moment is then dropped.
  if (isActiveAndEnabled()) RunWaterfallInTurn();
}

void InterstitialTrigger::RunWaterfallInTurn() {
  if (!PopUpTurns::AnyInLine()) return RunWaterfall();
  Log::Info(std::string("interstitial ") + NameOf(CallTypeName) + ": waits for the screens that opened by themselves");
  StartCoroutine(WaterfallAfterTheScreensInLine(), "WaterfallAfterTheScreensInLine");
}

Routine InterstitialTrigger::WaterfallAfterTheScreensInLine() {
  while (PopUpTurns::AnyInLine()) co_await NextFrame{};
  RunWaterfall();
}

void InterstitialTrigger::RunWaterfall() {
  const int type = static_cast<int>(CallTypeName);
  // Scene data may hold any whole number, so a value such as 7 can get this far; it has no order
  // and asks no network.
  if (type < 0 || type > 3) return;
  std::string asked;
  RunOrder(CallTypeName, asked);
  Log::Info(std::string("interstitial ") + NameOf(CallTypeName) + ": asked " + asked);
}
