// Points from the sampled angle: a sample scores only when the angle jumped by
// more than 75 degrees since the previous one, which at ordinary speeds
// happens once a turn, when the angle wraps between 360 and 0.
#pragma once

namespace SpinScore {

inline constexpr float kDegreesPerPoint = 75;
// The previous angle before the first sample.
inline constexpr float kNoSample = -5000;

// 0 unless |previous - current| > 75; then that difference over 75, rounded up.
int PointsForSample(float previousAngle, float currentAngle);

// An angle in degrees brought into [0, 360).
float Normalised(float degrees);

}  // namespace SpinScore
