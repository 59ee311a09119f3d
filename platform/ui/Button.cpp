/*
 * Wires the button to scene data; the "Press" operation and direct calls to OnClick share one
 * guard before onClick fires.
 */
#include "platform/ui/Button.h"

SPINNER_REGISTER_COMPONENT(Button)

void Button::Reflect(TypeBuilder<Button>& t) {
  ReflectSelectable(t);
  t.Setting("onClick", &Button::onClick)
      .Op<bool>("SetInteractable", &Button::SetInteractable)
      .Op("Press", &Button::OnClick);
}

void Button::OnClick() {
  if (!isActiveAndEnabled() || !interactable) return;
  onClick.Invoke(gameObject());
}
