// How long each browser frame's work takes inside the page (script commands,
// events, the engine's frame, drawing and the art drawn ahead), recorded only
// while a benchmark asks: the browser's own compositing after the frame is
// not in it. Nothing is timed until Start.
#pragma once
#include <string>
#include <vector>

class FrameWorkTimes {
 public:
  // Forgets what was recorded and times every frame from now on.
  void Start();
  bool recording() const { return recording_; }
  void Add(double milliseconds);
  // The frames' times since Start, in milliseconds, one a line; stops timing.
  std::string Take();

 private:
  bool recording_ = false;
  std::vector<double> times_;
};
