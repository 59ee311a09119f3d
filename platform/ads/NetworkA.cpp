/*
 * Keeps one slot for each kind and location and reports what happens to it through callbacks.
 * Cache fills a slot after a delay; Display needs that slot ready, asks the game, raises the
 * shared overlay, and Ended later frees the slot and tells the outcome. Settings, callbacks and
 * slots share one state made on first use. The settings are checked when a cache is requested, so
 * they must be in place before it.
 */
#include "platform/ads/NetworkA.h"

#include <map>
#include <memory>

#include "platform/ads/AdClock.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSlot.h"
#include "platform/ads/AdSupply.h"
#include "platform/ads/LazyState.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/device/Application.h"

namespace NetworkA {
namespace {

enum class Kind { Interstitial, MoreApps, RewardedVideo, InPlay };

struct State {
  Settings settings;
  Callbacks callbacks;
  // Held by pointer because an AdSlot can be neither copied nor moved. Entries are added on first
  // use and stay until Reset.
  std::map<std::pair<Kind, std::string>, std::unique_ptr<AdSlot>> slots;
};

State& state() { return LazyState<State>::Get(); }

const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::Interstitial: return "interstitial";
    case Kind::MoreApps: return "more apps";
    case Kind::RewardedVideo: return "rewarded video";
    case Kind::InPlay: return "in-play";
  }
  return "advertisement";
}

// Null for InPlay, which has two callbacks of its own. Cache tests for null, but Display and Ended
// dereference the result, so they must not be given InPlay.
KindCallbacks* EventsOf(Kind kind) {
  Callbacks& c = state().callbacks;
  switch (kind) {
    case Kind::Interstitial: return &c.interstitial;
    case Kind::MoreApps: return &c.moreApps;
    case Kind::RewardedVideo: return &c.rewardedVideo;
    case Kind::InPlay: return nullptr;
  }
  return nullptr;
}

AdSlot& SlotOf(Kind kind, const std::string& location) {
  auto& slot = state().slots[{kind, location}];
  if (!slot) slot = std::make_unique<AdSlot>('A');
  return *slot;
}

// Searches with find instead of SlotOf, so that asking about a location does not create a slot for
// it.
bool Has(Kind kind, const std::string& location) {
  auto it = state().slots.find({kind, location});
  const bool cached = it != state().slots.end() && it->second->IsReady();
  Log::Info(std::string("network A: ") + NameOf(kind) + " cached for \"" + location + "\"? " + (cached ? "yes" : "no"));
  return cached;
}

std::string Refusal(const std::string& location) {
  const Settings& s = state().settings;
  if (s.appId.empty() || s.appSignature.empty()) return "SESSION_NOT_STARTED";
  if (location.empty()) return "INVALID_LOCATION";
  return {};
}

// Turns the supply's wording into this network's names; those made by Refusal pass through
// unchanged.
std::string ErrorName(const std::string& reason) {
  if (reason == "Network Error") return "INTERNET_UNAVAILABLE";
  if (reason == "No Fill") return "NO_AD_FOUND";
  return reason;
}

// The callbacks are looked up when the load ends, so handlers added during the wait are heard too.
void Cache(Kind kind, const std::string& location) {
  SlotOf(kind, location).Load(
      [kind, location] {
        if (KindCallbacks* e = EventsOf(kind)) e->didCache.Emit(location);
        if (kind == Kind::InPlay) state().callbacks.didCacheInPlay.Emit(location);
      },
      [kind, location](const std::string& why) {
        if (KindCallbacks* e = EventsOf(kind)) e->didFailToLoad.Emit(location, ErrorName(why));
        if (kind == Kind::InPlay) state().callbacks.didFailToLoadInPlay.Emit(location, ErrorName(why));
      },
      Refusal(location));
}

void Clicked(KindCallbacks& events, const std::string& location) {
  Callbacks& c = state().callbacks;
  // Tested before the connection: with confirmation on, an offline click still reports only the
  // pause.
  if (state().settings.confirmClicks) return c.didPauseClickForConfirmation.Emit();
  if (!Application::internetReachable()) return c.didFailToRecordClick.Emit(location, "INTERNET_UNAVAILABLE");
  events.didClick.Emit(location);
}

void Ended(Kind kind, const std::string& location, AdEnding ending, bool earns) {
  // Freed before any callback, because Load ignores a slot that is still Showing and a handler may
  // want to cache the same location again.
  SlotOf(kind, location).EndShow();
  KindCallbacks& events = *EventsOf(kind);
  if (ending == AdEnding::Clicked) Clicked(events, location);
  // Both tests are needed: with a "skipped" outcome the video lasts 2 seconds and can run to its
  // end, yet pays nothing because earns is false.
  if (kind == Kind::RewardedVideo && earns && ending == AdEnding::Completed)
    state().callbacks.didCompleteRewardedVideo.Emit(location, kRewardAmount);
  events.didDismiss.Emit(location);
  events.didClose.Emit(location);
}

AdPresentation PresentationOf(Kind kind, bool earns) {
  if (kind != Kind::RewardedVideo) return {"Network A", NameOf(kind), AdSupply::kInterstitialSeconds, false, false};
  return {"Network A", NameOf(kind), earns ? AdSupply::kRewardedSeconds : AdSupply::kSkippedSeconds, true, earns};
}

void Display(Kind kind, const std::string& location) {
  AdSlot& slot = SlotOf(kind, location);
  KindCallbacks& events = *EventsOf(kind);
  if (!slot.IsReady()) {
    Log::Warning(std::string("network A: no ") + NameOf(kind) + " cached for \"" + location + "\"");
    return events.didFailToLoad.Emit(location, "NO_AD_FOUND");
  }
  // A refusal leaves the slot Ready, so the same advertisement can be shown later.
  if (!events.shouldDisplay.Ask(location)) return;
  const bool earns = AdSupply::Outcome() == RewardOutcome::Finished;
  if (!AdOverlay::Show(PresentationOf(kind, earns),
                       [kind, location, earns](AdEnding ending) { Ended(kind, location, ending, earns); }))
    return;
  // Reached only once the overlay has accepted; if another advertisement is on screen, this one
  // stays Ready.
  slot.BeginShow();
  // The zero delay moves didDisplay out of the game's own show call and into the clock's delivery.
  AdClock::After(0, [kind, location] {
    if (KindCallbacks* e = EventsOf(kind)) e->didDisplay.Emit(location);
  });
}

}  // namespace

SPINNER_STATIC_RESET(NetworkA, [] { NetworkA::Reset(); })

Settings& settings() { return state().settings; }
Callbacks& callbacks() { return state().callbacks; }

bool hasInterstitial(const std::string& l) { return Has(Kind::Interstitial, l); }
void cacheInterstitial(const std::string& l) { Cache(Kind::Interstitial, l); }
void showInterstitial(const std::string& l) { Display(Kind::Interstitial, l); }

bool hasRewardedVideo(const std::string& l) { return Has(Kind::RewardedVideo, l); }
void cacheRewardedVideo(const std::string& l) { Cache(Kind::RewardedVideo, l); }
void showRewardedVideo(const std::string& l) { Display(Kind::RewardedVideo, l); }

bool hasMoreApps(const std::string& l) { return Has(Kind::MoreApps, l); }
void cacheMoreApps(const std::string& l) { Cache(Kind::MoreApps, l); }
void showMoreApps(const std::string& l) { Display(Kind::MoreApps, l); }

bool hasInPlay(const std::string& l) { return Has(Kind::InPlay, l); }
void cacheInPlay(const std::string& l) { Cache(Kind::InPlay, l); }

// Destroying the slots cancels their pending loads. Settings and handlers go as well and must be
// set again.
void Reset() { LazyState<State>::Drop(); }

}  // namespace NetworkA
