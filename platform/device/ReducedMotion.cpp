/*
 * Holds the system preference and the optional player's choice apart, so neither setter overwrites
 * the other.
 */
#include "platform/device/ReducedMotion.h"

#include "platform/core/StaticReset.h"

namespace {
struct State {
  bool system = false;
  std::optional<bool> choice;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

SPINNER_STATIC_RESET(ReducedMotion, [] { state() = State{}; })

namespace ReducedMotion {

// The optional is tested for presence, not truth: a stored false still beats a system preference
// of true.
bool on() { return state().choice.value_or(state().system); }
void SetSystemPreference(bool reduce) { state().system = reduce; }
bool systemPreference() { return state().system; }
void SetChoice(std::optional<bool> reduce) { state().choice = reduce; }

}  // namespace ReducedMotion
