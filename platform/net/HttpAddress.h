// Which addresses the web client may request at all, whatever carries the
// request (libcurl on the desktop, the browser's fetch on the web).
#pragma once
#include <string_view>

namespace HttpAddress {

// http or https, no spaces or control characters, of a sane length.
bool IsAllowed(std::string_view url);

}  // namespace HttpAddress
