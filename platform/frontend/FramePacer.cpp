#include "platform/frontend/FramePacer.h"

#include <algorithm>

namespace {
// Rounded up to the clock's tick: a frame a nanosecond short of 1/60 s would
// make three frames fall short of a 0.05 s wait, and it would end a frame late.
FramePacer::Clock::duration Seconds(double s) {
  return std::chrono::ceil<FramePacer::Clock::duration>(std::chrono::duration<double>(s));
}
}  // namespace

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now, double refreshSeconds, bool vsync) {
  const auto interval = Seconds(std::max(refreshSeconds, 1e-4));
  if (vsync) {
    due_ = std::max(now, last_ + Seconds(refreshSeconds * kVsyncCap));
  } else {
    due_ += interval;
    if (now > due_) due_ = now;  // running late: from now on, and no burst of short frames
  }
  last_ = std::max(now, due_);
  return due_;
}
