/*
 * Carries the page's reduced-motion query to ReducedMotion: Follow runs the script, which reports
 * the current value at once and again on each change.
 */
#include "platform/web/MotionPreference.h"

#include <emscripten.h>

#include "platform/device/ReducedMotion.h"

// The script calls this by its C name, hence the C linkage and the keepalive.
extern "C" EMSCRIPTEN_KEEPALIVE void spinner_web_reduced_motion(int reduce) {
  ReducedMotion::SetSystemPreference(reduce != 0);
}

// clang-format off
EM_JS(void, spinner_follow_reduced_motion, (), {
  if (!window.matchMedia) return;
  var query = window.matchMedia("(prefers-reduced-motion: reduce)");
  var tell = function() { _spinner_web_reduced_motion(query.matches ? 1 : 0); };
  tell();
  if (query.addEventListener) query.addEventListener("change", tell);
});
// clang-format on

namespace MotionPreference {

void Follow() { spinner_follow_reduced_motion(); }

}  // namespace MotionPreference
