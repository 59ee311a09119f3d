/*
 * Keeps the run-time listeners and fires them after the scene's bindings. Empty functions are
 * dropped when added, since calling one would throw.
 */
#include "platform/ui/InterfaceEvent.h"

void InterfaceEvent::AddListener(std::function<void()> listener) {
  if (listener) listeners_.push_back({std::move(listener), false, {}});
}

void InterfaceEvent::AddListener(Component& owner, std::function<void()> listener) {
  if (listener) listeners_.push_back({std::move(listener), true, Handle<Component>(&owner)});
}

void InterfaceEvent::Invoke(GameObject* owner) {
  InvokeAll(bindings, owner);
  std::erase_if(listeners_, [](const Listener& l) { return l.owned && !l.owner; });
  auto copy = listeners_;  // a listener may add or remove listeners
  // Owners are tested again because an earlier listener may have destroyed one.
  for (auto& l : copy)
    if (!l.owned || l.owner) l.call();
}
