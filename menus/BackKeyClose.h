// Marks a pop-up, panel or menu that the back key closes while it is open:
// `onBack` runs what its own close control does (usually that control's
// "Press" or "Click"). Open: switched on and, when `openState` is set, in that
// animator state; otherwise, with an "IsOpen" animator parameter, not closing.
// While it is the top-most one open, the keys' focus keeps to it (KeyFocus).
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/InterfaceEvent.h"

class BackKeyClose : public Component {
  SPINNER_COMPONENT(BackKeyClose)

 public:
  InterfaceEvent onBack;  // what the key does to close it: its own close control's action
  std::string openState;  // the animator state that means open, for a pop-up that stays on and slides out
  ObjectRef firstFocus;   // the control the keys enter the panel at; none: its first in reading order

  bool IsOpen() const;
  void Close();
};
