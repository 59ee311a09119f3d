/*
 * Collects the factories that SPINNER_ENGINE_SYSTEM registers and builds a new set of systems from
 * them for each Engine.
 */
#include <algorithm>

#include "platform/core/EngineSystem.h"

namespace {
struct Entry {
  int order;
  EngineSystems::Factory factory;
};
std::vector<Entry>& entries() {
  // Created on first use, because registrations run during static initialisation, whose order
  // between source files is not fixed.
  static std::vector<Entry> e;
  return e;
}
}  // namespace

namespace EngineSystems {

void Register(int order, Factory factory) { entries().push_back({order, std::move(factory)}); }

std::vector<std::unique_ptr<EngineSystem>> CreateAll() {
  auto sorted = entries();
  // Stable, so systems of equal order keep their registration order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
  std::vector<std::unique_ptr<EngineSystem>> systems;
  for (auto& e : sorted) systems.push_back(e.factory());
  return systems;
}

}  // namespace EngineSystems
