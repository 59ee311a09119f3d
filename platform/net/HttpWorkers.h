// What carries Http's requests to their answers: on the desktop two worker
// threads with libcurl, in the browser its own fetch. Either way the answers
// wait here until Http::Pump takes them on the main thread.
#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpRequest.h"

struct HttpDelivery {
  std::shared_ptr<HttpRequest> request;
  HttpResult result;
};

namespace HttpWorkers {

// Starts the transfer; its answer is ready some time later. False, with the
// reason in `why`, when nothing can carry it (no thread could start).
bool Submit(std::shared_ptr<HttpRequest> request, std::string& why);
// Makes a failure ready without any transfer (offline, a refused address).
void Fail(std::shared_ptr<HttpRequest> request, std::string error);
// The answers ready since the last call.
std::deque<HttpDelivery> TakeReady();
// Submitted or failed, not yet taken.
std::size_t PendingCount();
std::size_t ReadyCount();
// Aborts the transfers, stops the workers and returns every request not yet
// taken. The next Submit starts again.
std::vector<std::shared_ptr<HttpRequest>> Stop();

}  // namespace HttpWorkers
