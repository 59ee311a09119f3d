/*
 * Bridges to the page's storage script through two optional hooks on Module. Without the refusal
 * hook storage counts as refused; without the persist hook Persist does nothing.
 */
#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

// clang-format off
EM_JS(char*, spinner_storage_refused, (), {
  var reason = Module.spinnerStorageRefused ? Module.spinnerStorageRefused() : "no storage script";
  if (!reason) return 0;
  var size = lengthBytesUTF8(reason) + 1, text = _malloc(size);
  stringToUTF8(reason, text, size);
  return text;
});

EM_JS(void, spinner_storage_persist, (const char* path), {
  if (Module.spinnerPersist) Module.spinnerPersist(UTF8ToString(path));
});
// clang-format on

namespace WebStorage {

std::string RefusedReason() {
  // The script allocates the text with _malloc, so it is released with free; null means no
  // refusal.
  std::unique_ptr<char, decltype(&std::free)> reason(spinner_storage_refused(), &std::free);
  return reason ? std::string(reason.get()) : std::string();
}

void Persist(const std::string& savedFile) { spinner_storage_persist(savedFile.c_str()); }

}  // namespace WebStorage
