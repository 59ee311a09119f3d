/*
 * Keeps the registered drawers and finds the one for a component by asking each in registration
 * order, once per class; the answer, null included, is remembered.
 */
#include "platform/render/ComponentDrawer.h"

#include <map>
#include <vector>

#include "platform/core/StaticReset.h"

namespace {

std::vector<std::unique_ptr<ComponentDrawer>>& drawers() {
  // Built on first use, so registrations run by other files' static initialisers find it ready.
  static std::vector<std::unique_ptr<ComponentDrawer>> d;
  return d;
}

// Which drawer serves each component class, worked out on first sight.
std::map<const TypeInfo*, ComponentDrawer*>& byType() {
  static std::map<const TypeInfo*, ComponentDrawer*> m;
  return m;
}

}  // namespace

SPINNER_STATIC_RESET(DrawerLookup, [] { byType().clear(); })

namespace Drawers {

void Register(std::unique_ptr<ComponentDrawer> drawer) {
  drawers().push_back(std::move(drawer));
  // A class remembered as null, or under another drawer, must be asked about again.
  byType().clear();
}

ComponentDrawer* For(const Component& component) {
  const TypeInfo* type = &component.Type();
  auto [it, fresh] = byType().try_emplace(type, nullptr);
  if (fresh)
    for (auto& d : drawers())
      if (d->Draws(component)) {
        it->second = d.get();
        break;
      }
  return it->second;
}

}  // namespace Drawers
