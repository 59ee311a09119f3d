// The device's vibration: pulses of a length and a strength, on whatever a
// front end has (a gamepad's rumble on a desktop, the phone's motor in a
// browser), on nothing where there is none. The latest pulses asked for are
// kept, whatever felt them, so that what the game asked can be told.
#pragma once
#include <vector>

struct VibrationPulse {
  float seconds = 0;
  float strength = 0;  // 0..1
};

// What a front end implements: one pulse, now. It is never asked twice at
// once by the service; a new pulse may cut the last one short.
class VibrationDevice {
 public:
  virtual ~VibrationDevice() = default;
  virtual void Vibrate(const VibrationPulse& pulse) = 0;
};

namespace Vibration {

// The front end's device; null for none. The device must outlive its use.
void SetDevice(VibrationDevice* device);
VibrationDevice* device();

// Asks the device for one pulse; lengths and strengths are kept to their ranges.
void Pulse(float seconds, float strength);

// The last pulses asked for, oldest first (at most kKept).
inline constexpr int kKept = 16;
std::vector<VibrationPulse> Recent();

}  // namespace Vibration
