// The settings panel's switches beside sound and music: vibration and reduce
// motion. Each switch's "off" image (drawn over the "on" picture) is enabled
// while its switch is off; a flip is stored at once, as the sound switches
// are. Switching vibration on gives a short pulse, so the player feels it.
#pragma once
#include "platform/core/Component.h"

class Image;

class PlayerSwitchSettings : public Component {
  SPINNER_COMPONENT(PlayerSwitchSettings)

 public:
  Handle<Image> vibrationOff;     // shown while vibration is off
  Handle<Image> reduceMotionOff;  // shown while motion is not reduced

  void ShowSwitches();
  void VibrationOnOff();
  void ReduceMotionOnOff();

  void Start() override;
};
