// The close control of a panel brought into view by moving the main camera:
// 0.2 s after PanelOff the camera goes back, the interface canvas shows again
// and the panel switches off.
#pragma once
#include "platform/core/Component.h"

class HidePanel : public Component {
  SPINNER_COMPONENT(HidePanel)

 public:
  static constexpr float kCloseDelay = 0.2f;

  void PanelOff();
  void _delay();
};
