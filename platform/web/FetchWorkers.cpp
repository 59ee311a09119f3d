// Http's requests in the browser: each one is the browser's own fetch, run
// asynchronously by the page while frames go on. The limits are the
// desktop's: only http and https (also after redirects, never from https down
// to http), a time limit, a size limit checked while the body streams in (an
// answer that announces a larger size is refused before its body). A request
// to another site that does not allow cross-origin reading fails like any
// network failure.
// The browser follows redirects itself and does not count them: a limit of
// none refuses every redirect, any other limit is the browser's own (20).
#include <emscripten.h>

#include <map>
#include <utility>

#include "platform/net/HttpAddress.h"
#include "platform/net/HttpWorkers.h"

namespace {

struct Flight {
  std::shared_ptr<HttpRequest> request;
};

struct State {
  std::map<int, Flight> flying;
  std::deque<HttpDelivery> ready;
  std::size_t pending = 0;  // submitted or failed, not yet taken
  int nextId = 1;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

// clang-format off
EM_JS(void, spinner_fetch_start, (int id, const char* url, int timeoutMs, double maxBytes, int noRedirects), {
  var address = UTF8ToString(url);
  var controller = new AbortController();
  var flights = Module.spinnerFetches || (Module.spinnerFetches = {});
  var why = "";
  var timer = setTimeout(function() { why = "timed out after " + timeoutMs + " ms"; controller.abort(); }, timeoutMs);
  flights[id] = function() { why = "cancelled"; controller.abort(); };
  function finish(ok, status, bytes, error) {
    clearTimeout(timer);
    if (!flights[id]) return;  // stopped meanwhile: nobody waits for it
    delete flights[id];
    var data = 0, length = bytes ? bytes.length : 0;
    if (length) { data = _malloc(length); HEAPU8.set(bytes, data); }
    var text = lengthBytesUTF8(error) + 1, message = _malloc(text);
    stringToUTF8(error, message, text);
    _spinner_fetch_done(id, ok ? 1 : 0, status, data, length, message);
    if (data) _free(data);
    _free(message);
  }
  function tooLarge() { return "answer larger than " + maxBytes + " bytes"; }
  fetch(address, {signal: controller.signal, redirect: noRedirects ? "error" : "follow", credentials: "omit"})
    .then(function(response) {
      var landed = response.url || address;
      if (!/^https?:/i.test(landed)) {
        controller.abort();
        return finish(false, 0, null, "redirected to an address refused (only http and https)");
      }
      // What a secure address promised must not be handed on in the clear.
      if (/^https:/i.test(address) && !/^https:/i.test(landed)) {
        controller.abort();
        return finish(false, 0, null, "an https address redirected to plain http: refused");
      }
      var announced = Number(response.headers.get("Content-Length"));
      if (announced > maxBytes) { controller.abort(); return finish(false, response.status, null, tooLarge()); }
      if (!response.body) {
        return response.arrayBuffer().then(function(all) {
          var bytes = new Uint8Array(all);
          if (bytes.length > maxBytes) return finish(false, response.status, null, tooLarge());
          finish(response.ok, response.status, response.ok ? bytes : null, response.ok ? "" : "HTTP status " + response.status);
        });
      }
      var reader = response.body.getReader(), parts = [], total = 0;
      function pump() {
        return reader.read().then(function(chunk) {
          if (chunk.done) {
            var bytes = new Uint8Array(total), at = 0;
            parts.forEach(function(p) { bytes.set(p, at); at += p.length; });
            if (!response.ok) return finish(false, response.status, null, "HTTP status " + response.status);
            return finish(true, response.status, bytes, "");
          }
          total += chunk.value.length;
          if (total > maxBytes) { controller.abort(); return finish(false, response.status, null, tooLarge()); }
          parts.push(chunk.value);
          return pump();
        });
      }
      return pump();
    })
    .catch(function(error) {
      finish(false, 0, null, why || ("network failure, or the server refused a cross-origin request: " + error.message));
    });
});

EM_JS(void, spinner_fetch_abort, (int id), {
  var flights = Module.spinnerFetches || {};
  var abort = flights[id];
  delete flights[id];
  if (abort) abort();
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void spinner_fetch_done(int id, int ok, int status, const uint8_t* data, int length,
                                                        const char* error) {
  State& s = state();
  auto it = s.flying.find(id);
  if (it == s.flying.end()) return;
  HttpDelivery delivery{std::move(it->second.request), {}};
  s.flying.erase(it);
  if (delivery.request->IsCancelled()) {  // nobody waits for it any more
    --s.pending;
    return;
  }
  delivery.result.ok = ok != 0;
  delivery.result.httpCode = status;
  if (ok && length > 0) delivery.result.body.assign(data, data + length);
  if (!ok) delivery.result.error = error;
  s.ready.push_back(std::move(delivery));
}

namespace HttpWorkers {

bool Submit(std::shared_ptr<HttpRequest> request, std::string&) {
  State& s = state();
  ++s.pending;
  if (!HttpAddress::IsAllowed(request->Url())) {
    HttpResult refused;
    refused.error = "address refused (only http and https): " + request->Url().substr(0, 200);
    s.ready.push_back({std::move(request), std::move(refused)});
    return true;
  }
  const int id = s.nextId++;
  const HttpLimits& limits = request->Limits();
  const std::string url = request->Url();
  s.flying[id] = {std::move(request)};
  spinner_fetch_start(id, url.c_str(), int(limits.totalTimeoutMs), double(limits.maxBytes), limits.maxRedirects <= 0);
  return true;
}

void Fail(std::shared_ptr<HttpRequest> request, std::string error) {
  State& s = state();
  HttpResult result;
  result.error = std::move(error);
  ++s.pending;
  s.ready.push_back({std::move(request), std::move(result)});
}

std::deque<HttpDelivery> TakeReady() {
  State& s = state();
  // A cancelled request's transfer stops now rather than when its answer comes.
  for (auto it = s.flying.begin(); it != s.flying.end();) {
    if (!it->second.request->IsCancelled()) {
      ++it;
      continue;
    }
    spinner_fetch_abort(it->first);
    it = s.flying.erase(it);
    --s.pending;
  }
  s.pending -= s.ready.size();
  return std::exchange(s.ready, {});
}

std::size_t PendingCount() { return state().pending; }

std::size_t ReadyCount() { return state().ready.size(); }

std::vector<std::shared_ptr<HttpRequest>> Stop() {
  State& s = state();
  std::vector<std::shared_ptr<HttpRequest>> undelivered;
  for (auto& [id, flight] : s.flying) {
    spinner_fetch_abort(id);
    undelivered.push_back(std::move(flight.request));
  }
  for (HttpDelivery& d : s.ready) undelivered.push_back(std::move(d.request));
  s.flying.clear();
  s.ready.clear();
  s.pending = 0;
  return undelivered;
}

}  // namespace HttpWorkers
