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
// Empty: addresses are only logged and recorded. The opener answers whether
// it could hand the address on; false is reported as a failed opening.
void SetSystemOpener(std::function<bool(const std::string& url)> opener);
const std::vector<std::string>& OpenedUrls();

// An accepted address the system could not open (no program to open it, or
// the program gave up): the listener, on the main thread, tells the player.
// The front end reports what its opener learns only later.
void SetOpenFailedListener(std::function<void(const std::string& url)> listener);
void ReportOpenFailed(const std::string& url);

// Whether OpenURL would accept the address.
bool IsOpenableUrl(const std::string& url);

// The address as a browser can open it: a store app's address
// ("market://details?id=...", which only a phone's store app knows) becomes
// the store's web page of the same app; any other address is kept.
std::string BrowserAddress(const std::string& url);

}  // namespace Application
