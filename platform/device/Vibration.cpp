/*
 * Limits each requested pulse, records it in a short history and then passes it to the current
 * device if there is one. The device is a borrowed pointer, and the static reset forgets both it
 * and the history.
 */
#include "platform/device/Vibration.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/core/StaticReset.h"

namespace {

// A pulse longer than this is a fault, not a wish: it would go on after the game.
constexpr float kLongestSeconds = 2;

struct State {
  VibrationDevice* device = nullptr;
  std::deque<VibrationPulse> recent;
};

State& state() {
  static State s;
  return s;
}

// NaN and both infinities become 0, not the limit, so Pulse then drops the request; a finite
// length of 5 is cut to 2.
float Kept(float v, float hi) { return std::isfinite(v) ? std::clamp(v, 0.f, hi) : 0.f; }

}  // namespace

SPINNER_STATIC_RESET(Vibration, [] { state() = State{}; })

namespace Vibration {

void SetDevice(VibrationDevice* device) { state().device = device; }
VibrationDevice* device() { return state().device; }

void Pulse(float seconds, float strength) {
  const VibrationPulse pulse{Kept(seconds, kLongestSeconds), Kept(strength, 1)};
  if (pulse.seconds <= 0 || pulse.strength <= 0) return;
  auto& recent = state().recent;
  recent.push_back(pulse);
  if (recent.size() > size_t(kKept)) recent.pop_front();
  if (VibrationDevice* d = state().device) d->Vibrate(pulse);
}

std::vector<VibrationPulse> Recent() { return {state().recent.begin(), state().recent.end()}; }

}  // namespace Vibration
