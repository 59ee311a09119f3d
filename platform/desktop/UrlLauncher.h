// Hands an address to the desktop's opener (xdg-open) as a single argument of
// a spawned process: no shell ever sees it, so nothing in it is interpreted.
#pragma once
#include <string>
#include <vector>

namespace UrlLauncher {

// Starts the opener without waiting for it; false (and an error line) when it
// cannot be started, as when the desktop has no xdg-open. The child is reaped
// in the background.
bool Launch(const std::string& url);

// The addresses whose opener has ended with a failure (no browser, no handler
// for the address) since the last call; the front end reports them.
std::vector<std::string> TakeFailures();

}  // namespace UrlLauncher
