// Reading an automation script: a regular file of bounded size, or standard
// input ("-"). Anything else (a folder, a device, a pipe that never ends) is
// refused with the reason, so the program stops instead of reading forever.
#pragma once
#include <string>

namespace ScriptFile {

// Far beyond any hand-written script; a file this large is a mistake.
inline constexpr long long kMaxBytes = 4LL * 1024 * 1024;

// The script's text, or false with the reason in `why` (naming the file).
bool Read(const std::string& path, std::string& text, std::string& why);

}  // namespace ScriptFile
