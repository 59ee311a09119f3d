#include "platform/web/PageMarks.h"

#include <emscripten.h>

// A page without the User Timing interface (old browsers) simply has no marks.
// clang-format off
EM_JS(void, spinner_performance_mark, (const char* name), {
  if (typeof performance !== "undefined" && performance.mark) performance.mark(UTF8ToString(name));
});
// clang-format on

namespace PageMarks {

void Mark(const char* name) { spinner_performance_mark(name); }

}  // namespace PageMarks
