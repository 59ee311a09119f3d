// Lets a timed routine wait for a web answer:
//   auto request = Http::GetText(url);
//   co_await HttpAwait{request};   // resumes once Http::Pump has delivered it
// A routine stopped while it waits cancels the request, so an answer never
// reaches a screen that was left.
#pragma once
#include <memory>

#include "platform/core/Routine.h"
#include "platform/net/HttpRequest.h"

class HttpAwait {
 public:
  explicit HttpAwait(std::shared_ptr<HttpRequest> request) : request_(std::move(request)) {}
  HttpAwait(const HttpAwait&) = delete;
  HttpAwait& operator=(const HttpAwait&) = delete;
  ~HttpAwait() {
    if (request_ && request_->IsPending()) request_->Cancel();
  }

  bool await_ready() const noexcept { return !request_ || request_->IsDone(); }
  void await_suspend(Routine::Handle h) const {
    std::shared_ptr<HttpRequest> request = request_;
    h.promise().wake = {Wake::Kind::Until, 0, 0, [request] { return request->IsDone(); }};
  }
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<HttpRequest> request_;
};
