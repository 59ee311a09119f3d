// The back key (Escape on a desktop) in the menus and in play, one per scene:
// it closes the top-most open BackKeyClose of the loaded scenes; with none
// open it runs `onBareBack` (the main menu's rate-then-exit offer, the play
// scene's pause). An advertisement on screen takes the key itself.
#pragma once
#include "platform/core/Component.h"
#include "platform/ui/InterfaceEvent.h"

class BackKeyClose;

class BackKey : public Component {
  SPINNER_COMPONENT(BackKey)

 public:
  InterfaceEvent onBareBack;  // what the key does when nothing the key closes is open

  // What one press of the back key does.
  void Back();
  // The open one drawn on top: canvases over the world, a higher canvas
  // sorting order over a lower, then the later in scene and object order.
  static BackKeyClose* TopMostOpen();

  void Update() override;
};
