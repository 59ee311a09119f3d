// A control that fires onClick when the pointer is pressed and released over
// it while it is interactable. "Press" does the same from a key or a script.
#pragma once
#include "platform/ui/InterfaceEvent.h"
#include "platform/ui/Selectable.h"

class Button : public Selectable {
  SPINNER_COMPONENT(Button)
 public:
  InterfaceEvent onClick;

  void OnClick() override;
};
