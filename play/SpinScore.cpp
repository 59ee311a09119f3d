/*
 * Converts pairs of angle samples into points and wraps angles, without keeping state.
 */
#include "play/SpinScore.h"

#include <cmath>

namespace SpinScore {

int PointsForSample(float previousAngle, float currentAngle) {
  const float d = std::fabs(previousAngle - currentAngle);
  if (!(d > kDegreesPerPoint)) return 0;
  return static_cast<int>(std::ceil(d / kDegreesPerPoint));
}

float Normalised(float degrees) {
  float a = std::fmod(degrees, 360.f);
  if (a < 0) a += 360.f;
  // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
  return a >= 360.f ? 0.f : a;
}

}  // namespace SpinScore
