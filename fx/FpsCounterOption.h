// Puts the frame-rate display on screen for the whole run when the game was
// started with --fps-counter, and removes it otherwise. It sits on the
// display's root object in the boot scene; a second load of that scene keeps
// the display already there.
#pragma once
#include "platform/core/Component.h"

class FpsCounterOption : public Component {
  SPINNER_COMPONENT(FpsCounterOption)

 public:
  void Awake() override;
};
