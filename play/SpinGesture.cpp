/*
 * Computes spin direction and power from plain numbers and keeps no state, so each function can be
 * called in any order.
 */
#include "play/SpinGesture.h"

#include <algorithm>
#include <cmath>

namespace SpinGesture {

namespace {
constexpr float kNormaliseEpsilon = 1e-5f;
}

float CrossZ(Vec3 a, Vec3 b) { return a.x * b.y - a.y * b.x; }

int DirectionOf(float crossZ) {
  if (std::fabs(crossZ) <= kNormaliseEpsilon) return 0;
  return crossZ < 0 ? -1 : 1;
}

float DragPower(Vec3 from, Vec3 to) { return (to - from).Length() * kPowerPerUnit; }

bool FlickPower(float distance, float seconds, bool againstPreviousFlick, float& power) {
  if (!(distance > kFlickMinDistance && seconds > 0)) return false;
  // One unit in 0.1 s gives 22.5, or 5 against the previous flick.
  power = distance * kPowerPerUnit / seconds;
  if (againstPreviousFlick) power /= kCounterFlickDivisor;
  return true;
}

float KeyFlickPower(float seconds, float shortPower, float hardestPower, float fullSeconds, bool againstPreviousFlick) {
  const float share = fullSeconds > 0 ? Clamp01(seconds / fullSeconds) : 1.f;
  // Half the full hold cubes to 0.125: between powers 2 and 10 that gives 3. The max keeps a
  // longer hold from ever being weaker than a tap.
  float power = shortPower + (std::max(hardestPower, shortPower) - shortPower) * share * share * share;
  if (againstPreviousFlick) power /= kCounterFlickDivisor;
  return power;
}

}  // namespace SpinGesture
