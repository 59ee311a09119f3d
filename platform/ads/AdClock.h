// When the simulated networks answer: callbacks due after some seconds of
// unscaled time (advertisements load and play while the game is paused too),
// delivered on the main thread during the engine frame by the ads system.
// Nothing here runs on another thread; a callback scheduled from a callback
// runs no earlier than the next frame.
#pragma once
#include <cstdint>
#include <functional>

namespace AdClock {

// Runs `callback` once `seconds` of unscaled time have passed; returns its id.
uint64_t After(float seconds, std::function<void()> callback);
void Cancel(uint64_t id);
bool IsPending(uint64_t id);
size_t PendingCount();

// The ads system's frame step: runs every callback that is due.
void Deliver();
void Reset();

}  // namespace AdClock
