/*
 * Starts GET requests through HttpWorkers and completes them in Pump. Start returns a request
 * object even when it refuses one, handing the failure to HttpWorkers instead of completing it on
 * the spot. Shutdown completes whatever HttpWorkers::Stop gives back with one shared error.
 */
#include "platform/net/Http.h"

#include <atomic>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/net/HttpAddress.h"
#include "platform/net/HttpWorkers.h"

namespace Http {
namespace {

std::atomic<bool> offline{false};

std::shared_ptr<HttpRequest> Start(const std::string& url, HttpKind kind, HttpLimits limits) {
  auto request = std::make_shared<HttpRequest>(url, kind, limits);
  // Checked only at the start, so going offline does not stop transfers already submitted. It also
  // comes before the address check, so a bad address reports no connection while offline.
  if (offline.load()) {
    HttpWorkers::Fail(request, "no internet connection");
  } else if (!HttpAddress::IsAllowed(url)) {
    // At most 200 characters of the address go into the message, however long it is.
    HttpWorkers::Fail(request, "address refused (only http and https): " + url.substr(0, 200));
  } else if (std::string why; !HttpWorkers::Submit(request, why)) {
    Log::Error("download refused, no thread to make it (" + why + "): " + url.substr(0, 200));
    HttpWorkers::Fail(request, "no thread for the download: " + why);
  }
  return request;
}

}  // namespace

std::shared_ptr<HttpRequest> GetText(const std::string& url, HttpLimits limits) {
  return Start(url, HttpKind::Text, limits);
}

std::shared_ptr<HttpRequest> GetBytes(const std::string& url, HttpLimits limits) {
  return Start(url, HttpKind::Bytes, limits);
}

void Pump() {
  for (HttpDelivery& d : HttpWorkers::TakeReady()) d.request->Complete(std::move(d.result));
}

std::size_t ReadyCount() { return HttpWorkers::ReadyCount(); }

std::size_t PendingCount() { return HttpWorkers::PendingCount(); }

void Shutdown() {
  HttpResult stopped;
  stopped.error = "web client shut down";
  // `stopped` is not moved from, because each remaining request needs the same result.
  for (auto& request : HttpWorkers::Stop()) request->Complete(stopped);
}

void SetOffline(bool value) { offline.store(value); }

bool IsReachable() { return !offline.load(); }

}  // namespace Http

// Back to process start: online, nothing in flight from an earlier test case.
SPINNER_STATIC_RESET(Http, [] {
  Http::Shutdown();
  Http::SetOffline(false);
})
