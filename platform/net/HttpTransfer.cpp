#include "platform/net/HttpTransfer.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <string>

namespace HttpTransfer {
namespace {

constexpr std::size_t kMaxUrlLength = 8192;

struct TransferState {
  const HttpRequest* request = nullptr;
  const std::atomic<bool>* stopping = nullptr;
  std::vector<uint8_t> body;
  bool tooLarge = false;
};

size_t OnBytes(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<TransferState*>(user);
  const size_t n = size * count;
  if (state->body.size() + n > state->request->Limits().maxBytes) {
    state->tooLarge = true;
    return 0;  // anything but n aborts the transfer
  }
  state->body.insert(state->body.end(), data, data + n);
  return n;
}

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

void RestrictProtocols(CURL* curl) {
#if LIBCURL_VERSION_NUM >= 0x075500  // 7.85: protocol lists as text
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
}

void SetOptions(CURL* curl, TransferState& state, char* errorBuffer) {
  const HttpLimits& limits = state.request->Limits();
  curl_easy_setopt(curl, CURLOPT_URL, state.request->Url().c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // required with threads
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  RestrictProtocols(curl);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  // Refused early when the server announces the size; the write callback
  // enforces it for answers that do not.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "spinner/1.0");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBytes);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
}

std::string DescribeFailure(CURLcode code, const TransferState& state, const char* errorBuffer) {
  const HttpLimits& limits = state.request->Limits();
  if (state.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    return "answer larger than " + std::to_string(limits.maxBytes) + " bytes";
  }
  if (code == CURLE_ABORTED_BY_CALLBACK) return "cancelled";
  std::string text = curl_easy_strerror(code);
  if (errorBuffer[0] != '\0') text += ": " + std::string(errorBuffer);
  return text;
}

HttpResult Finish(CURL* curl, CURLcode code, TransferState& state, const char* errorBuffer) {
  HttpResult result;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpCode);
  if (code != CURLE_OK) {
    result.error = DescribeFailure(code, state, errorBuffer);
  } else if (result.httpCode < 200 || result.httpCode > 299) {
    result.error = "HTTP status " + std::to_string(result.httpCode);
  } else {
    result.ok = true;
    result.body = std::move(state.body);
  }
  return result;
}

}  // namespace

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsAllowedUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

HttpResult Perform(const HttpRequest& request, const std::atomic<bool>& stopping) {
  if (!IsAllowedUrl(request.Url())) {
    HttpResult refused;
    refused.error = "address refused (only http and https): " + request.Url().substr(0, 200);
    return refused;
  }
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    HttpResult failed;
    failed.error = "cannot create a transfer";
    return failed;
  }
  TransferState state;
  state.request = &request;
  state.stopping = &stopping;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  SetOptions(curl.get(), state, errorBuffer);
  const CURLcode code = curl_easy_perform(curl.get());
  return Finish(curl.get(), code, state, errorBuffer);
}

}  // namespace HttpTransfer
