// Shows TopGames only in the first two scenes of the scene list: from the
// third scene on it is hidden, every frame.
#pragma once
#include "platform/core/Component.h"

class ActiveThisInScene : public Component {
  SPINNER_COMPONENT(ActiveThisInScene)

 public:
  ObjectRef TopGames;  // shown only in the first two scenes of the scene list

  void Update() override;
};
