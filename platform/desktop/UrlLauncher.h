// Hands an address to the desktop's opener (xdg-open) as a single argument of
// a spawned process: no shell ever sees it, so nothing in it is interpreted.
#pragma once
#include <string>

namespace UrlLauncher {

// Starts the opener without waiting for it; false (and an error line) when it
// cannot be started. The child is reaped in the background.
bool Launch(const std::string& url);

}  // namespace UrlLauncher
