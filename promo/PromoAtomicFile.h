// Whole-file replacement that never leaves a half-written cache file: the bytes
// go to a temporary file beside the target, are flushed to disk, then renamed
// over it. Kept in the promotion package until the engine offers one.
#pragma once
#include <string>
#include <string_view>

namespace Pexwick {

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace Pexwick
