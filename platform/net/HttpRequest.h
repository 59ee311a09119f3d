// One web request as seen by the game: address, kind, and the answer once the
// main thread has received it. The worker thread never writes here; it hands
// an HttpResult to Http::Pump, which completes the request on the main thread.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class HttpKind { Text, Bytes };
enum class HttpStatus { Pending, Done, Failed };

// Limits of one request; every answer has a time and a size limit.
struct HttpLimits {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  std::size_t maxBytes = 1024 * 1024;
  int maxRedirects = 5;
  // A file of certificates trusted instead of the system's (a private
  // server's own); empty: the system's.
  std::string trustedCertificates;
};

// What a transfer produced, before it is made visible.
struct HttpResult {
  bool ok = false;
  long httpCode = 0;
  std::vector<uint8_t> body;
  std::string error;
};

class HttpRequest {
 public:
  HttpRequest(std::string url, HttpKind kind, HttpLimits limits);

  const std::string& Url() const { return url_; }
  HttpKind Kind() const { return kind_; }
  const HttpLimits& Limits() const { return limits_; }

  HttpStatus Status() const { return status_; }
  bool IsPending() const { return status_ == HttpStatus::Pending; }
  bool IsDone() const { return status_ != HttpStatus::Pending; }
  bool Succeeded() const { return status_ == HttpStatus::Done; }
  long HttpCode() const { return httpCode_; }
  const std::vector<uint8_t>& Body() const { return body_; }
  std::string Text() const { return std::string(body_.begin(), body_.end()); }
  const std::string& Error() const { return error_; }

  // The owner no longer wants the answer: the transfer is aborted as soon as
  // the worker notices, and Pump will not deliver it. Main thread only.
  void Cancel();
  bool IsCancelled() const { return cancelled_.load(std::memory_order_relaxed); }

  // Makes a result visible. Called by Http::Pump on the main thread.
  void Complete(HttpResult result);

 private:
  const std::string url_;
  const HttpKind kind_;
  const HttpLimits limits_;
  std::atomic<bool> cancelled_{false};
  HttpStatus status_ = HttpStatus::Pending;
  long httpCode_ = 0;
  std::vector<uint8_t> body_;
  std::string error_;
};
