/*
 * Keeps the registered reset functions in one list and runs them in order of registration.
 */
#include "platform/core/StaticReset.h"

#include <vector>

namespace StaticReset {
namespace {
// Created on first use, so static initialisers in other source files can register in whatever
// order they run.
std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> r;
  return r;
}
}  // namespace

void Register(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void ResetAll() {
  for (auto& r : resets()) r();
}

}  // namespace StaticReset
