/*
 * Decides whether a component's tree becomes the kept one or is dropped as a duplicate.
 */
#include "platform/core/KeepAlive.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

// Compares type records by address, so a derived type does not count as another; switched-off
// children are searched too.
bool HasAnother(const GameObject& object, const Component& component) {
  for (const auto& c : object.components())
    if (c.get() != &component && !c->IsDestroyed() && &c->Type() == &component.Type()) return true;
  for (const auto& child : object.children())
    if (HasAnother(*child, component)) return true;
  return false;
}

}  // namespace

bool KeepAliveOnce(Component& component) {
  Engine& engine = Engine::Get();
  GameObject* root = component.gameObject();
  while (root->parent()) root = root->parent();
  // A tree already in the kept scene skips the search, so calling again from there cannot remove
  // it.
  if (Scene* kept = engine.KeptAliveScene(); kept && root->scene() != kept) {
    for (const auto& keptRoot : kept->roots) {
      if (!HasAnother(*keptRoot, component)) continue;
      Log::Info(component.Type().name + ": one already lives for the whole run; the copy " + root->Path() +
                " is removed");
      root->SetActive(false);
      engine.Destroy(root);
      return false;
    }
  }
  engine.DontDestroyOnLoad(component.gameObject());
  return true;
}
