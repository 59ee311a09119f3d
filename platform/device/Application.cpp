/*
 * Keeps the package identifier, the address opener and its failure listener in one static state,
 * and leaves the connection flag to Http. An address passes the check in OpenURL, is logged and
 * recorded, and goes to the opener in the form a browser understands. A failure known at once and
 * one reported later both end in ReportOpenFailed, which calls the listener.
 */
#include "platform/device/Application.h"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/net/Http.h"

namespace Application {
namespace {

constexpr const char* kDefaultIdentifier = "com.pexwick.spinner";
constexpr size_t kMaxUrlLength = 4096;
constexpr const char* kMarketScheme = "market://";
// The store's web pages: what "market://details?id=X" shows in the store app.
constexpr const char* kStoreWebPages = "https://play.google.com/store/apps/";

struct State {
  std::string identifier = kDefaultIdentifier;
  std::function<bool(const std::string&)> systemOpener;
  std::function<void(const std::string&)> openFailed;
  std::vector<std::string> opened;
};

State& state() {
  static State s;
  return s;
}

// Only `text` is lowered, so `prefix` has to be given in lower case.
bool HasPrefixNoCase(const std::string& text, const char* prefix) {
  size_t n = std::char_traits<char>::length(prefix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

const std::string& identifier() { return state().identifier; }
void SetIdentifier(std::string id) { state().identifier = std::move(id); }

bool internetReachable() { return Http::IsReachable(); }
void SetInternetReachable(bool reachable) { Http::SetOffline(!reachable); }

bool IsOpenableUrl(const std::string& url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    // This leaves 0x21 to 0x7e: spaces, control characters and the bytes of non-ASCII letters have
    // to arrive percent-encoded.
    if (u <= 0x20 || u >= 0x7f) return false;
  }
  return HasPrefixNoCase(url, "https://") || HasPrefixNoCase(url, "http://") ||
         HasPrefixNoCase(url, kMarketScheme);
}

std::string BrowserAddress(const std::string& url) {
  if (!HasPrefixNoCase(url, kMarketScheme)) return url;
  // Cuts the scheme's nine characters and puts the rest, such as "details?id=X", behind the
  // store's base address.
  return kStoreWebPages + url.substr(std::char_traits<char>::length(kMarketScheme));
}

void OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Error("open URL refused (only http, https and market addresses): " + url.substr(0, 200));
    return;
  }
  Log::Info("open URL: " + url);
  // Recorded before the opener is tried, so the list also holds addresses that failed or had no
  // opener.
  state().opened.push_back(url);
  // Neither a desktop nor a browser has the store app: its web page opens instead.
  if (state().systemOpener && !state().systemOpener(BrowserAddress(url))) ReportOpenFailed(url);
}

void SetSystemOpener(std::function<bool(const std::string&)> opener) { state().systemOpener = std::move(opener); }

void SetOpenFailedListener(std::function<void(const std::string&)> listener) {
  state().openFailed = std::move(listener);
}

void ReportOpenFailed(const std::string& url) {
  Log::Warning("the address was not opened: " + url);
  // A copy: the listener may set another one.
  auto listener = state().openFailed;
  if (listener) listener(url);
}

// This is the live list, not a copy: it grows with later OpenURL calls.
const std::vector<std::string>& OpenedUrls() { return state().opened; }

}  // namespace Application

// A fresh State restores the default identifier, empties the record and drops both the opener and
// the listener.
SPINNER_STATIC_RESET(Application, [] { Application::state() = {}; })
