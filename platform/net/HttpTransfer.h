// One blocking GET on libcurl (opened on the first transfer), run by an Http worker thread. Only http and
// https (also after redirects), bounded in time, size and redirect count.
// Reads only the request's fixed fields and its cancel flag.
#pragma once
#include <atomic>

#include "platform/net/HttpRequest.h"

namespace HttpTransfer {

// Runs the transfer to its end. `stopping` aborts it early (shutdown).
HttpResult Perform(const HttpRequest& request, const std::atomic<bool>& stopping);

}  // namespace HttpTransfer
