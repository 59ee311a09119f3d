#include "platform/ads/AdClock.h"

#include <vector>

#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"

namespace {

struct Pending {
  uint64_t id;
  double due;
  uint64_t scheduledFrame;
  std::function<void()> callback;
};

struct State {
  std::vector<Pending> pending;
  uint64_t lastId = 0;
};

// Never destroyed: advertisements held in other class-wide values cancel
// their answers here while the process exits.
State& state() {
  static State& s = *new State;
  return s;
}

bool IsDue(const Pending& p) { return p.due <= Time::unscaledTime + 1e-9 && p.scheduledFrame < Time::frameCount; }

}  // namespace

SPINNER_STATIC_RESET(AdClock, [] { AdClock::Reset(); })

namespace AdClock {

uint64_t After(float seconds, std::function<void()> callback) {
  auto& s = state();
  s.pending.push_back({++s.lastId, Time::unscaledTime + seconds, Time::frameCount, std::move(callback)});
  return s.lastId;
}

void Cancel(uint64_t id) {
  std::erase_if(state().pending, [id](const Pending& p) { return p.id == id; });
}

bool IsPending(uint64_t id) {
  for (auto& p : state().pending)
    if (p.id == id) return true;
  return false;
}

size_t PendingCount() { return state().pending.size(); }

void Deliver() {
  // One at a time, earliest first: a callback may cancel or schedule others.
  auto& list = state().pending;
  for (;;) {
    auto next = list.end();
    for (auto it = list.begin(); it != list.end(); ++it)
      if (IsDue(*it) && (next == list.end() || it->due < next->due)) next = it;
    if (next == list.end()) return;
    auto callback = std::move(next->callback);
    list.erase(next);
    callback();
  }
}

void Reset() { state() = State{}; }

}  // namespace AdClock
