// Keeps frames to the display's rate where nothing else does.
//
// With vsync the present waits for the display, but some drivers claim vsync
// and return at once (a virtual display), so a frame is still held to a
// little under one refresh after the last: never long enough to miss the
// next real refresh. Without vsync (drawing in software) frames follow a
// fixed schedule one refresh apart, so that waits counted in frames (the boot
// bar's steps) keep the display's rhythm instead of drifting a few percent
// fast; a frame that ends late starts the schedule afresh from its end
// rather than being followed by a burst of catching up.
#pragma once
#include <chrono>

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  void Start(Clock::time_point now) { last_ = due_ = now; }
  // When the next frame may begin, for a frame ending `now`.
  Clock::time_point Next(Clock::time_point now, double refreshSeconds, bool vsync);

  // The share of a refresh a vsync frame is held to.
  static constexpr double kVsyncCap = 0.95;

 private:
  Clock::time_point last_{};
  Clock::time_point due_{};
};
