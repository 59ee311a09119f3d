// The game's web client: GET of text or bytes, carried by HttpWorkers
// (threads with libcurl, or the browser's fetch) and answered on the main
// thread by Pump(), once per frame. Until Pump hands a result over, its
// request reads Pending. Also owns the device's reachability.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/HttpRequest.h"

namespace Http {

std::shared_ptr<HttpRequest> GetText(const std::string& url, HttpLimits limits = {});
std::shared_ptr<HttpRequest> GetBytes(const std::string& url, HttpLimits limits = {});

// Completes every request whose transfer has ended. Main thread, once a frame.
void Pump();

// Transfers ended and waiting for the next Pump.
std::size_t ReadyCount();

// Requests started and not yet delivered by Pump: queued, in transfer or ready.
std::size_t PendingCount();

// Aborts transfers in flight, joins the workers and fails every request not yet
// delivered. The next request starts the workers again.
void Shutdown();

// The device's internet connection (`--offline` turns it off). While offline,
// requests fail at the next Pump without touching the network.
void SetOffline(bool offline);
bool IsReachable();

}  // namespace Http
