// The gamepad's Start in play, on the canvas beside BackKey: with no panel
// open it runs `onPause` (the play scene pauses), and from the pause pop-up
// it resumes as that pop-up's back key does. Over any other panel (the game
// over, the shop) it does nothing: Start never leaves the game.
#pragma once
#include "platform/core/Component.h"
#include "platform/ui/InterfaceEvent.h"

class PauseKey : public Component {
  SPINNER_COMPONENT(PauseKey)

 public:
  InterfaceEvent onPause;
  ObjectRef pausePanel;  // the pop-up Start closes again

  void Update() override;
};
