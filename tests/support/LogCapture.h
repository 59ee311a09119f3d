// The log kept for the test to read instead of printed: while one lives,
// Log::Captured() holds every line since it was made (or since the last
// Log::ClearCaptured()), and nothing goes to standard error.
#pragma once
#include "platform/core/Log.h"

class LogCapture {
 public:
  LogCapture() {
    Log::SetStderr(false);
    Log::SetCapture(true);
    Log::ClearCaptured();
  }
  ~LogCapture() {
    Log::SetCapture(false);
    Log::ClearCaptured();
    Log::SetStderr(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
};
