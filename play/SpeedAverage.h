// The mean of a value over the last few seconds, each reading weighted by how
// long it held: a steady value reads exactly once the window has passed, and
// a jump shows as a ramp across the window instead of a flicker.
#pragma once
#include <deque>

class SpeedAverage {
 public:
  explicit SpeedAverage(double windowSeconds) : window_(windowSeconds) {}

  // `value` held for `seconds`; nothing happens for no time.
  void Add(double value, double seconds);
  // The mean over the window, or over what has been added so far; 0 before that.
  double Mean() const;

 private:
  struct Reading {
    double value;
    double seconds;
  };
  std::deque<Reading> readings_;  // a frame's worth each: a handful per window
  double window_;
};
