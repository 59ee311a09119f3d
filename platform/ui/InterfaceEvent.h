// What a control does when it fires: the operations bound in scene data
// (sent as messages, see Binding.h) and the listeners game code adds at run
// time. A listener added with an owner is dropped once the owner is destroyed,
// so it never runs with a dangling capture.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/core/SettingCodec.h"

class InterfaceEvent {
 public:
  OperationBindings bindings;

  void AddListener(std::function<void()> listener);
  void AddListener(Component& owner, std::function<void()> listener);
  // Removes the run-time listeners; the scene's bindings stay.
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // The bindings first (a binding without target goes to `owner`), then the listeners.
  void Invoke(GameObject* owner);

 private:
  struct Listener {
    std::function<void()> call;
    bool owned = false;
    Handle<Component> owner;
  };
  std::vector<Listener> listeners_;
};

// Scene data: a list of bindings, [{"target": path, "op": name, "arg": value}, ...].
template <>
struct SettingCodec<InterfaceEvent> {
  static bool Read(const json& j, InterfaceEvent& out, LoadContext& ctx, std::string& err) {
    return SettingCodec<OperationBindings>::Read(j, out.bindings, ctx, err);
  }
};
