// The application's device services that the game asks for by name: its own
// package identifier, whether the device has an internet connection, and
// opening an address in the store or the browser.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Application {

// The running application's package identifier (reverse-domain name).
const std::string& identifier();
void SetIdentifier(std::string id);

// The device's internet connection; `--offline` switches it off. The web
// client refuses to go out while it is off.
bool internetReachable();
void SetInternetReachable(bool reachable);

// Opens an address through the system (store links, web pages). Only
// http, https and market addresses of printable characters are opened; others
// are refused with an error line. Every accepted address is logged
// ("open URL: ...") and recorded; it reaches the system only through the
// opener its front end gives (the desktop's xdg-open), none in headless runs.
void OpenURL(const std::string& url);
// Empty: addresses are only logged and recorded.
void SetSystemOpener(std::function<void(const std::string& url)> opener);
const std::vector<std::string>& OpenedUrls();

// Whether OpenURL would accept the address.
bool IsOpenableUrl(const std::string& url);

}  // namespace Application
