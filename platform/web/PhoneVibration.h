// The phone's motor through the browser's vibration call, where the browser
// has one (most phones' browsers; no desktop browser and no iPhone): a pulse
// there is felt at full strength, the call having no strength of its own.
#pragma once
#include "platform/device/Vibration.h"

class PhoneVibration : public VibrationDevice {
 public:
  void Vibrate(const VibrationPulse& pulse) override;
};
