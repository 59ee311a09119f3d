// An operation bound in scene data: a button's click, an animation event.
// Invoking sends the operation, with its optional argument, as a message to
// the target object (or to the owner's object when no target is given).
#pragma once
#include <string>
#include <vector>

#include "platform/core/Value.h"

struct OperationBinding {
  ObjectRef target;
  // A binding written with a target never falls back to the owner once the
  // target is destroyed: the operation would reach the wrong object.
  bool hasTarget = false;
  std::string op;
  Value arg;
  void Invoke(GameObject* fallback = nullptr) const;
};

using OperationBindings = std::vector<OperationBinding>;
void InvokeAll(const OperationBindings& bindings, GameObject* fallback = nullptr);
