// Timed loader of the older scene set: after `time` seconds it loads the
// scene at position 1 of the scene list. It also switches the older sound
// flag on as soon as it starts.
#pragma once
#include "platform/core/Component.h"

class SceneSwitch : public Component {
  SPINNER_COMPONENT(SceneSwitch)

 public:
  int time = 0;  // whole seconds before the load

  void Switch();

  void Start() override;
};
