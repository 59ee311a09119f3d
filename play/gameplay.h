// Switches from the menu music to the game's music when the play scene starts.
#pragma once
#include "platform/core/Component.h"

class gameplay : public Component {
  SPINNER_COMPONENT(gameplay)

 public:
  void Start() override;
};
