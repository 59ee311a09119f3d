#include "platform/web/FrameWorkTimes.h"

#include <cstdio>

namespace {
// Ten minutes of frames at 60 per second: a benchmark that forgets to take
// its times does not make the page grow without end.
constexpr std::size_t kMostFrames = 36000;
}  // namespace

void FrameWorkTimes::Start() {
  times_.clear();
  recording_ = true;
}

void FrameWorkTimes::Add(double milliseconds) {
  if (times_.size() < kMostFrames) times_.push_back(milliseconds);
}

std::string FrameWorkTimes::Take() {
  std::string text;
  char line[32];
  for (double t : times_) {
    std::snprintf(line, sizeof line, "%.4f\n", t);
    text += line;
  }
  times_.clear();
  recording_ = false;
  return text;
}
