// Turns its object steadily about its own axes, degrees per second of game time.
#pragma once
#include "platform/core/Component.h"

class tazo_rotate : public Component {
  SPINNER_COMPONENT(tazo_rotate)

 public:
  // Degrees per second of game time about the object's own axes.
  float rotate_x = 0;
  float rotate_y = 0;
  float rotate_z = 0;

  void Update() override;
};
