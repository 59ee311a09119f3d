/*
 * Holds the selection and the focus as two independent object references. Each lives in a
 * function-local static, built on first use, so calls from other static initialisers find it
 * ready.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"

namespace {
ObjectRef& selected() {
  static ObjectRef s;
  return s;
}
ObjectRef& focused() {
  static ObjectRef f;
  return f;
}
}  // namespace

SPINNER_STATIC_RESET(EventSystem, [] { EventSystem::Reset(); })

GameObject* EventSystem::currentSelectedGameObject() { return selected().Get(); }
void EventSystem::SetSelectedGameObject(GameObject* object) { selected().Reset(object); }
GameObject* EventSystem::focusedGameObject() { return focused().Get(); }
void EventSystem::SetFocusedGameObject(GameObject* object) { focused().Reset(object); }

void EventSystem::Reset() { selected().Reset(); }
