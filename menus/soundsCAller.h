// Starts the menu music (and stops the play music) when the main scene starts.
#pragma once
#include "platform/core/Component.h"

class soundsCAller : public Component {
  SPINNER_COMPONENT(soundsCAller)

 public:
  void Start() override;
};
