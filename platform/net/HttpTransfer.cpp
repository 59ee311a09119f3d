/*
 * Carries out one GET from address check to finished HttpResult, blocking the calling thread.
 * Perform sets up a libcurl handle whose callbacks share one TransferState: OnBytes gathers the
 * body there and OnProgress looks for a reason to stop. When easy_perform returns, Finish turns
 * curl's code and the HTTP status into either a body or an error text. Failures come back in the
 * result's error, with ok left false.
 */
#include "platform/net/HttpTransfer.h"

#include <cctype>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpAddress.h"

namespace HttpTransfer {
namespace {

// Lives on Perform's stack and reaches the callbacks as curl's user pointer. The request and the
// stop flag are borrowed, so both must outlive the transfer.
struct TransferState {
  const HttpRequest* request = nullptr;
  const std::atomic<bool>* stopping = nullptr;
  std::vector<uint8_t> body;
  // Curl reports a refused chunk only as a general write error; this flag lets DescribeFailure
  // name the size limit instead.
  bool tooLarge = false;
};

size_t OnBytes(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<TransferState*>(user);
  const size_t n = size * count;
  // Checked before the chunk is stored, so the body never grows past the limit. With maxBytes 1000
  // and 900 bytes held, a chunk of 100 still fits and one of 101 ends the transfer.
  if (state->body.size() + n > state->request->Limits().maxBytes) {
    state->tooLarge = true;
    return 0;  // anything but n aborts the transfer
  }
  state->body.insert(state->body.end(), data, data + n);
  return n;
}

// Curl calls this during the transfer, also while no data arrives, so a cancel or a shutdown can
// end a stalled answer before its timeout. A nonzero return makes easy_perform give
// CURLE_ABORTED_BY_CALLBACK.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* state = static_cast<TransferState*>(user);
  const bool abort = state->request->IsCancelled() || state->stopping->load();
  return abort ? 1 : 0;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// An https address may be redirected only to https: a step down to plain
// http would hand what the secure address promised to anyone on the way.
void RestrictProtocols(const CurlLibrary& api, CURL* curl, bool secure) {
#if LIBCURL_VERSION_NUM >= 0x075500  // 7.85: protocol lists as text
  api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
#else
  api.easy_setopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
  api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, secure ? CURLPROTO_HTTPS : CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
}

void SetOptions(const CurlLibrary& api, CURL* curl, TransferState& state, char* errorBuffer) {
  const HttpLimits& limits = state.request->Limits();
  api.easy_setopt(curl, CURLOPT_URL, state.request->Url().c_str());
  api.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // required with threads
  api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  RestrictProtocols(api, curl, StartsWithNoCase(state.request->Url(), "https://"));
  if (!limits.trustedCertificates.empty())
    api.easy_setopt(curl, CURLOPT_CAINFO, limits.trustedCertificates.c_str());
  // With no redirects allowed, a 302 is itself the final answer, and Finish reports it as "HTTP
  // status 302".
  api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
  api.easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
  api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  api.easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  // Refused early when the server announces the size; the write callback
  // enforces it for answers that do not.
  api.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  // Addresses on this machine are reached directly even when the environment names a proxy.
  api.easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  api.easy_setopt(curl, CURLOPT_USERAGENT, "spinner/1.0");
  api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBytes);
  api.easy_setopt(curl, CURLOPT_WRITEDATA, &state);
  // Curl leaves the progress callback uncalled by default; without this line OnProgress would not
  // run and a cancel would go unnoticed.
  api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  api.easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
}

std::string DescribeFailure(const CurlLibrary& api, CURLcode code, const TransferState& state, const char* errorBuffer) {
  const HttpLimits& limits = state.request->Limits();
  // Covers both ways of hitting the limit: OnBytes refusing a chunk, and curl refusing an
  // announced size.
  if (state.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    return "answer larger than " + std::to_string(limits.maxBytes) + " bytes";
  }
  if (code == CURLE_ABORTED_BY_CALLBACK) return "cancelled";
  std::string text = api.easy_strerror(code);
  // A secure address starts in a protocol allowed; only a redirect can leave it.
  if (code == CURLE_UNSUPPORTED_PROTOCOL && StartsWithNoCase(state.request->Url(), "https://"))
    text = "redirect refused, an https address may lead only to https: " + text;
  // Curl fills the buffer only when it has more to say than the general text; Perform zeroes it,
  // so an empty first byte means no detail.
  if (errorBuffer[0] != '\0') text += ": " + std::string(errorBuffer);
  return text;
}

HttpResult Finish(const CurlLibrary& api, CURL* curl, CURLcode code, TransferState& state, const char* errorBuffer) {
  HttpResult result;
  // Stays 0 when the transfer failed before any status line arrived.
  api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpCode);
  if (code != CURLE_OK) {
    result.error = DescribeFailure(api, code, state, errorBuffer);
  } else if (result.httpCode < 200 || result.httpCode > 299) {
    // The body of such an answer is dropped: a 404 page leaves only its status and the error text.
    result.error = "HTTP status " + std::to_string(result.httpCode);
  } else {
    result.ok = true;
    result.body = std::move(state.body);
  }
  return result;
}

}  // namespace

HttpResult Perform(const HttpRequest& request, const std::atomic<bool>& stopping) {
  // Comes before the library is opened, so a refused address costs no libcurl work.
  if (!HttpAddress::IsAllowed(request.Url())) {
    HttpResult refused;
    refused.error = "address refused (only http and https): " + request.Url().substr(0, 200);
    return refused;
  }
  std::string why;
  const CurlLibrary* api = CurlLibrary::Get(why);
  if (!api) {
    HttpResult failed;
    failed.error = why;
    return failed;
  }
  // The deleter is the function pointer from the loaded library, and unique_ptr does not call it
  // when easy_init returned null.
  std::unique_ptr<CURL, decltype(api->easy_cleanup)> curl(api->easy_init(), api->easy_cleanup);
  if (!curl) {
    HttpResult failed;
    failed.error = "cannot create a transfer";
    return failed;
  }
  TransferState state;
  state.request = &request;
  state.stopping = &stopping;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  SetOptions(*api, curl.get(), state, errorBuffer);
  const CURLcode code = api->easy_perform(curl.get());
  // Finish still asks the handle for the status, so it must run before the handle is cleaned up on
  // return.
  return Finish(*api, curl.get(), code, state, errorBuffer);
}

}  // namespace HttpTransfer
