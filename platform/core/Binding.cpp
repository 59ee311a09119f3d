/*
 * Sends each bound operation as a message and logs a warning when no object receives it.
 */
#include "platform/core/Binding.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void OperationBinding::Invoke(GameObject* fallback) const {
  // A binding written with a target yields null here once that is destroyed, never the fallback.
  GameObject* to = (hasTarget || target) ? target.Get() : fallback;
  if (!to) {
    Log::Warning("Binding " + op + ": its target is gone");
    return;
  }
  if (to->SendMessage(op, arg) == 0) Log::Warning("Binding: " + to->name + " has no operation " + op);
}

void InvokeAll(const OperationBindings& bindings, GameObject* fallback) {
  auto copy = bindings;  // a call may change the bindings' owner
  for (auto& b : copy) b.Invoke(fallback);
}
