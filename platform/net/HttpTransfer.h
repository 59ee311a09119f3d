// One blocking GET on libcurl (opened on the first transfer), run by an Http worker thread. Only http and
// https (also after redirects), bounded in time, size and redirect count.
// Reads only the request's fixed fields and its cancel flag.
#pragma once
#include <atomic>
#include <string_view>

#include "platform/net/HttpRequest.h"

namespace HttpTransfer {

// Whether the address may be requested at all: http or https, no spaces or
// control characters, of a sane length.
bool IsAllowedUrl(std::string_view url);

// Runs the transfer to its end. `stopping` aborts it early (shutdown).
HttpResult Perform(const HttpRequest& request, const std::atomic<bool>& stopping);

}  // namespace HttpTransfer
