/*
 * Turns linear progress into eased progress, and curve names into Ease values and back. Evaluate
 * clamps its input, splits the enum value into a curve family and a shape, and hands the shape to
 * that family's function. EaseName makes the same split to build a name, and ParseEase searches
 * the names EaseName builds. All three therefore depend on the order in which Ease is declared.
 */
#include "platform/tween/Ease.h"

#include <cctype>
#include <cmath>

#include "platform/core/Math.h"

namespace {
enum class Shape { In, Out, InOut };

// The InOut halves must meet at 0.5: with n = 2 and t = 0.5 the second form gives 1 - 1 / 2 = 0.5,
// just where 2 * t * t arrives.
float Power(float t, int n, Shape shape) {
  switch (shape) {
    case Shape::In: return std::pow(t, float(n));
    case Shape::Out: return 1 - std::pow(1 - t, float(n));
    default: return t < 0.5f ? std::pow(2.f, float(n - 1)) * std::pow(t, float(n)) : 1 - std::pow(-2 * t + 2, float(n)) / 2;
  }
}

float Sine(float t, Shape shape) {
  switch (shape) {
    case Shape::In: return 1 - std::cos(t * kPi / 2);
    case Shape::Out: return std::sin(t * kPi / 2);
    default: return -(std::cos(kPi * t) - 1) / 2;
  }
}

float Expo(float t, Shape shape) {
  // The ends are pinned because a power of two never reaches zero: In at t = 0 would give 2^-10,
  // about 0.001.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (shape) {
    case Shape::In: return std::pow(2.f, 10 * t - 10);
    case Shape::Out: return 1 - std::pow(2.f, -10 * t);
    default: return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
  }
}

// Needs t within 0..1, or the square roots would be taken of negative numbers.
float Circ(float t, Shape shape) {
  switch (shape) {
    case Shape::In: return 1 - std::sqrt(1 - t * t);
    case Shape::Out: return std::sqrt(1 - (t - 1) * (t - 1));
    default: return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
  }
}

float Back(float t, Shape shape) {
  // c3 is c1 + 1 so that In ends at c3 - c1 = 1.
  constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
  switch (shape) {
    case Shape::In: return c3 * t * t * t - c1 * t * t;
    case Shape::Out: return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    default:
      return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
  }
}

float Elastic(float t, Shape shape) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
  switch (shape) {
    case Shape::In: return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    case Shape::Out: return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    default:
      return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
  }
}

// Four parabolas that each touch 1 where they join. The later ones shift t to their own lowest
// point first: t = 0.5 becomes about -0.045, giving 0.0156 + 0.75 = 0.766.
float BounceOut(float t) {
  constexpr float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) return t -= 1.5f / d1, n1 * t * t + 0.75f;
  if (t < 2.5f / d1) return t -= 2.25f / d1, n1 * t * t + 0.9375f;
  return t -= 2.625f / d1, n1 * t * t + 0.984375f;
}

float Bounce(float t, Shape shape) {
  switch (shape) {
    case Shape::In: return 1 - BounceOut(1 - t);
    case Shape::Out: return BounceOut(t);
    default: return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
  }
}

// In the enum's order, as are the shapes below: EaseName indexes both by position.
const char* const kFamilies[] = {"Quad", "Cubic", "Quart", "Quint", "Sine", "Expo", "Circ", "Back", "Elastic", "Bounce"};
const char* const kShapes[] = {"In", "Out", "InOut"};

std::string Lower(std::string_view s) {
  std::string out;
  for (char c : s) out += char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  t = Clamp01(t);
  if (ease == Ease::Linear) return t;
  // Past Linear the enum runs in threes: InOutSine is 15, so index 14 gives family 4 and shape 2,
  // InOut.
  const int index = int(ease) - 1;
  const int family = index / 3;
  const Shape shape = Shape(index % 3);
  switch (family) {
    case 0: case 1: case 2: case 3: return Power(t, family + 2, shape);
    case 4: return Sine(t, shape);
    case 5: return Expo(t, shape);
    case 6: return Circ(t, shape);
    case 7: return Back(t, shape);
    case 8: return Elastic(t, shape);
    default: return Bounce(t, shape);
  }
}

std::string EaseName(Ease ease) {
  if (ease == Ease::Linear) return "linear";
  const int index = int(ease) - 1;
  return std::string(kShapes[index % 3]) + kFamilies[index / 3];
}

bool ParseEase(std::string_view name, Ease& out) {
  std::string wanted = Lower(name);
  // Only a leading "ease" is dropped, after lowering, so "EaseInQuad" and "inquad" both match. On
  // failure `out` is left as it was.
  if (wanted.rfind("ease", 0) == 0) wanted = wanted.substr(4);
  for (int i = 0; i < kEaseCount; ++i)
    if (Lower(EaseName(Ease(i))) == wanted) return out = Ease(i), true;
  return false;
}
