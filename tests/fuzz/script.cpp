// The automation script: any text parses into commands or stops at one error
// line, and every command it gives has a known verb.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/headless/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<ScriptError> error;
  const auto commands = ParseScript(text, error);
  int lastLine = 0;
  for (const auto& c : commands) {
    if (c.verb.empty() || c.line <= lastLine) std::abort();
    lastLine = c.line;
    for (const auto& word : c.args) Unquote(word);
  }
  if (error && (error->line <= lastLine || error->Text().rfind("script error: line ", 0) != 0)) std::abort();
  return 0;
}
