/*
 * Keeps one advertisement slot per dashboard placement and takes it through loading, showing and
 * loading again. Initialize creates the slots and starts their first fill; Show checks the slot,
 * asks AdSupply how the run ends and hands a presentation to AdOverlay, whose closing callback
 * ends the show, refills the slot and reports one ShowResult. All of it works on a single State.
 * Delayed callbacks carry the placement id and look the slot up again, so one that runs after
 * Reset finds none unless the network was started anew.
 */
#include "platform/ads/NetworkD.h"

#include <map>
#include <memory>

#include "platform/ads/AdClock.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSlot.h"
#include "platform/ads/AdSupply.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace NetworkD {
namespace {

constexpr float kRetrySeconds = 5;  // a placement that found no advertisement tries again

std::vector<Placement> DefaultDashboard() { return {{"video", false}, {"rewardedVideo", true}}; }

struct State {
  bool initialized = false;
  bool testMode = false;
  std::vector<Placement> dashboard = DefaultDashboard();
  std::map<std::string, std::unique_ptr<AdSlot>> slots;
};

State& state() {
  static State s;
  return s;
}

// The pointer leads into the dashboard vector, which callers can change through dashboard(), so it
// must not be kept beyond the current call.
const Placement* FindPlacement(const std::string& id) {
  for (auto& p : state().dashboard)
    if (p.id == id) return &p;
  return nullptr;
}

// Read afresh on each call: reordering the dashboard changes the default at once, although slots
// are made only in Initialize.
std::string DefaultId() { return state().dashboard.empty() ? std::string() : state().dashboard.front().id; }

// A failed load schedules the same call again, with no limit on the number of tries. The lookup at
// the top is what ends that chain once the slot is gone.
void Fill(const std::string& id) {
  auto it = state().slots.find(id);
  if (it == state().slots.end()) return;
  it->second->Load([id] { Log::Info("network D: placement " + id + " ready"); },
                   [id](const std::string& why) {
                     Log::Info("network D: placement " + id + " has no advertisement (" + why + ")");
                     AdClock::After(kRetrySeconds, [id] { Fill(id); });
                   });
}

void Report(const ShowOptions& options, ShowResult result) {
  if (options.resultCallback) options.resultCallback(result);
}

// Failures are told on the next frame, as the network would, never inside the call.
void FailLater(const std::string& id, ShowOptions options, const std::string& why) {
  Log::Warning("network D: cannot show " + id + ": " + why);
  AdClock::After(0, [options] { Report(options, ShowResult::Failed); });
}

// The outcome counts for rewarded placements only: an advertisement that completed with an outcome
// other than Finished is Skipped if rewarded, Finished if not.
ShowResult ResultOf(const Placement& placement, AdEnding ending, RewardOutcome outcome) {
  if (ending != AdEnding::Completed) return ShowResult::Skipped;
  if (placement.rewarded && outcome != RewardOutcome::Finished) return ShowResult::Skipped;
  return ShowResult::Finished;
}

}  // namespace

std::vector<Placement>& dashboard() { return state().dashboard; }

void Initialize(const std::string& gameId, bool test) {
  State& s = state();
  if (s.initialized) return;
  if (gameId.empty()) {
    Log::Error("network D: initialise refused: no game id");
    return;
  }
  s.initialized = true;
  s.testMode = test;
  Log::Info("network D: initialised with game " + gameId + (test ? " (test mode)" : ""));
  // Slots follow the dashboard as it stands now. A placement added later has none, so showing it
  // reports Failed.
  for (auto& p : s.dashboard) {
    s.slots[p.id] = std::make_unique<AdSlot>('D');
    Fill(p.id);
  }
}

bool isInitialized() { return state().initialized; }
bool testMode() { return state().testMode; }

bool IsReady() { return IsReady(DefaultId()); }

bool IsReady(const std::string& id) {
  auto it = state().slots.find(id);
  const bool ready = it != state().slots.end() && it->second->IsReady();
  Log::Info("network D: is " + id + " ready? " + (ready ? "yes" : "no"));
  return ready;
}

void Show() { Show(DefaultId(), {}); }
void Show(const std::string& id) { Show(id, {}); }

void Show(const std::string& id, ShowOptions options) {
  auto it = state().slots.find(id);
  const Placement* placement = FindPlacement(id);
  if (it == state().slots.end() || !placement) return FailLater(id, options, "unknown placement or not started");
  AdSlot& slot = *it->second;
  if (!slot.IsReady()) return FailLater(id, options, "not ready");
  const RewardOutcome outcome = AdSupply::Outcome();
  // The failed play uses up the loaded advertisement: the slot is emptied and refilled before the
  // failure is reported.
  if (placement->rewarded && outcome == RewardOutcome::Failed) {
    slot.Clear();
    Fill(id);
    return FailLater(id, options, "the video could not be played");
  }
  AdPresentation ad;
  ad.network = "Network D";
  ad.kind = placement->rewarded ? "rewarded video" : "video";
  ad.rewarded = placement->rewarded;
  ad.rewardEarned = outcome == RewardOutcome::Finished;
  ad.seconds = !ad.rewarded ? AdSupply::kInterstitialSeconds
                            : (ad.rewardEarned ? AdSupply::kRewardedSeconds : AdSupply::kSkippedSeconds);
  // Copied because the dashboard may change while the advertisement is on screen, which would
  // leave the pointer dangling in the callback.
  const Placement shown = *placement;
  if (!AdOverlay::Show(ad, [id, shown, options, outcome](AdEnding ending) {
        if (auto found = state().slots.find(id); found != state().slots.end()) found->second->EndShow();
        Fill(id);
        Report(options, ResultOf(shown, ending, outcome));
      }))
    return FailLater(id, options, "another advertisement is on screen");
  // Reached only once the overlay has accepted; a refused show leaves the slot as it was.
  slot.BeginShow();
  Log::Info("network D: showing " + id);
}

void Reset() { state() = State{}; }

}  // namespace NetworkD

SPINNER_STATIC_RESET(NetworkD, [] { NetworkD::Reset(); })
