/*
 * Keeps one slot per placement id given to init and tells the game about plays through events.
 * playAd takes a ready slot, lets AdSupply decide the ending and passes the advertisement to
 * AdOverlay; its closing callback goes through Finished, which frees the slot, refills it and
 * emits the result. Reset drops the shared state, so callbacks fetch it anew instead of holding a
 * reference.
 */
#include "platform/ads/NetworkE.h"

#include <map>
#include <memory>

#include "platform/ads/AdClock.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSlot.h"
#include "platform/ads/AdSupply.h"
#include "platform/ads/LazyState.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace NetworkE {
namespace {

constexpr float kRetrySeconds = 5;  // a placement that found no advertisement tries again

struct State {
  bool initialized = false;
  std::map<std::string, std::unique_ptr<AdSlot>> slots;
  AdEvent<> initializeEvent;
  AdEvent<std::string> startedEvent;
  AdEvent<std::string, AdFinishedResult> finishedEvent;
};

State& state() { return LazyState<State>::Get(); }

// Null for an id that init was not given, which callers must check.
AdSlot* SlotOf(const std::string& id) {
  auto it = state().slots.find(id);
  return it == state().slots.end() ? nullptr : it->second.get();
}

void Fill(const std::string& id) {
  if (AdSlot* slot = SlotOf(id))
    slot->Load([id] { Log::Info("network E: advertisement available for " + id); },
               [id](const std::string& why) {
                 Log::Info("network E: no advertisement for " + id + " (" + why + ")");
                 AdClock::After(kRetrySeconds, [id] { Fill(id); });
               });
}

// Both a closed play and one that could not be played end here. The refill comes before the event,
// so listeners run with the slot already loading again.
void Finished(const std::string& id, AdFinishedResult result) {
  if (AdSlot* slot = SlotOf(id)) slot->EndShow();
  Fill(id);
  state().finishedEvent.Emit(id, result);
}

}  // namespace

SPINNER_STATIC_RESET(NetworkE, [] { NetworkE::Reset(); })

void init(const std::string& appKey, const std::vector<std::string>& placementIds) {
  State& s = state();
  if (s.initialized) return;
  if (appKey.empty()) {
    Log::Error("network E: initialise refused: no application key");
    return;
  }
  s.initialized = true;
  for (const auto& id : placementIds) {
    // A repeated id keeps its first slot: the ids "a", "", "a" make one slot.
    if (id.empty() || s.slots.count(id)) continue;
    s.slots[id] = std::make_unique<AdSlot>('E');
    Fill(id);
  }
  AdClock::After(0, [] { state().initializeEvent.Emit(); });
}

bool isInitialized() { return state().initialized; }

bool isAdAvailable(const std::string& id) {
  AdSlot* slot = SlotOf(id);
  const bool available = slot && slot->IsReady();
  Log::Info("network E: advertisement for " + id + "? " + (available ? "yes" : "no"));
  return available;
}

void playAd(const std::string& id) {
  AdSlot* slot = SlotOf(id);
  // Only the warning tells of this: neither the started nor the finished event follows.
  if (!slot || !slot->IsReady()) return Log::Warning("network E: nothing to play for " + id);
  const RewardOutcome outcome = AdSupply::Outcome();
  if (outcome == RewardOutcome::Failed) {
    slot->Clear();
    Log::Warning("network E: the video for " + id + " could not be played");
    // The empty result has both flags false, so a failed play reads as not watched to the end; no
    // started event precedes it.
    AdClock::After(0, [id] { Finished(id, {}); });
    return;
  }
  const bool toTheEnd = outcome == RewardOutcome::Finished;
  AdPresentation ad{"Network E", "video", toTheEnd ? AdSupply::kRewardedSeconds : AdSupply::kSkippedSeconds, true,
                    toTheEnd};
  if (!AdOverlay::Show(ad, [id, toTheEnd](AdEnding ending) {
        // A click rules out a completed view: with toTheEnd true and an ending of Clicked, the
        // result is {false, true}.
        Finished(id, {toTheEnd && ending == AdEnding::Completed, ending == AdEnding::Clicked});
      }))
    return;
  slot->BeginShow();
  AdClock::After(0, [id] { state().startedEvent.Emit(id); });
}

AdEvent<>& onInitializeEvent() { return state().initializeEvent; }
AdEvent<std::string>& onAdStartedEvent() { return state().startedEvent; }
AdEvent<std::string, AdFinishedResult>& onAdFinishedEvent() { return state().finishedEvent; }

void Reset() { LazyState<State>::Drop(); }

}  // namespace NetworkE
