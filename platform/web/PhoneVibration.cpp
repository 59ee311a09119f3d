#include "platform/web/PhoneVibration.h"

#include <emscripten.h>

// The browser may refuse (no user gesture yet, a page in a frame): a pulse
// not felt is nothing to tell the player about.
// clang-format off
EM_JS(void, spinner_vibrate, (int milliseconds), {
  try {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
  } catch (e) {
  }
});
// clang-format on

void PhoneVibration::Vibrate(const VibrationPulse& pulse) {
  if (pulse.seconds <= 0 || pulse.strength <= 0) return;
  spinner_vibrate(int(pulse.seconds * 1000 + 0.5f));
}
