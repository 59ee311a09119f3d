#include "platform/web/BrowserTab.h"

#include <emscripten.h>

#include "platform/core/Log.h"

// "noopener" keeps the opened page from reaching back into the game's page
// (and makes window.open answer nothing, so a blocked pop-up is not told).
// clang-format off
EM_JS(int, spinner_open_tab, (const char* url), {
  try {
    window.open(UTF8ToString(url), "_blank", "noopener");
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

namespace BrowserTab {

bool Open(const std::string& url) {
  if (spinner_open_tab(url.c_str())) return true;
  Log::Error("the browser refused to open " + url);
  return false;
}

}  // namespace BrowserTab
