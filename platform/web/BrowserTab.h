// Store and web links in the browser: each opens in a new tab. The address
// was checked (and a store app's address turned into its web page) by
// Application::OpenURL before it comes here.
#pragma once
#include <string>

namespace BrowserTab {

// False (and an error line) when the browser refused to open it.
bool Open(const std::string& url);

}  // namespace BrowserTab
