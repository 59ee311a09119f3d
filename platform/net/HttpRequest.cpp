/*
 * Settles a request once: whichever of Cancel and Complete first finds it Pending fixes the
 * status, and later results are dropped.
 */
#include "platform/net/HttpRequest.h"

#include <utility>

HttpRequest::HttpRequest(std::string url, HttpKind kind, HttpLimits limits)
    : url_(std::move(url)), kind_(kind), limits_(limits) {}

void HttpRequest::Cancel() {
  // The flag is set even after completion, but an answer already delivered stays readable.
  cancelled_.store(true, std::memory_order_relaxed);
  if (status_ == HttpStatus::Pending) {
    status_ = HttpStatus::Failed;
    error_ = "cancelled";
  }
}

void HttpRequest::Complete(HttpResult result) {
  if (IsCancelled() || status_ != HttpStatus::Pending) return;
  httpCode_ = result.httpCode;
  error_ = std::move(result.error);
  if (result.ok) {
    body_ = std::move(result.body);
    status_ = HttpStatus::Done;
  } else {
    status_ = HttpStatus::Failed;
  }
}
