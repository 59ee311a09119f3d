#include "play/SpeedAverage.h"

#include <algorithm>

void SpeedAverage::Add(double value, double seconds) {
  if (!(seconds > 0)) return;
  readings_.push_back({value, std::min(seconds, window_)});
  double covered = 0;
  for (const Reading& r : readings_) covered += r.seconds;
  // Drop what fell out of the window; the oldest reading left may straddle its edge.
  while (covered > window_) {
    Reading& oldest = readings_.front();
    const double excess = covered - window_;
    if (oldest.seconds > excess) {
      oldest.seconds -= excess;
      break;
    }
    covered -= oldest.seconds;
    readings_.pop_front();
  }
}

double SpeedAverage::Mean() const {
  double covered = 0, sum = 0;
  for (const Reading& r : readings_) {
    covered += r.seconds;
    sum += r.value * r.seconds;
  }
  return covered > 0 ? sum / covered : 0;
}
