/*
 * Turns a screen size into pixels per canvas unit. ScaleFor picks the constant factor, the smaller
 * ratio or the logarithmic blend, and each path falls back to 1 when its input is not positive.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

SPINNER_REGISTER_COMPONENT(CanvasScaler)

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
  t.Setting("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Setting("referenceResolution", &CanvasScaler::referenceResolution)
      .Setting("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Setting("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Setting("scaleFactor", &CanvasScaler::scaleFactor);
}

float CanvasScaler::ScaleFor(Vec2 screenSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (screenMatchMode == MatchMode::Expand) return ExpandScale(screenSize, referenceResolution);
  return MatchScale(screenSize, referenceResolution, matchWidthOrHeight);
}

float CanvasScaler::ExpandScale(Vec2 screen, Vec2 reference) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  // 1600 by 900 against 800 by 600 gives min(2, 1.5) = 1.5.
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

float CanvasScaler::MatchScale(Vec2 screen, Vec2 reference, float match) {
  // A zero or negative size (a minimised window, a scene typo) would give an
  // infinite or undefined scale; the canvas then keeps one pixel per unit.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  // Logarithms make doubling and halving cancel: ratios 2 and 0.5 become 1 and -1, so match 0.5
  // gives exp2(0) = 1, where a plain average would give 1.25.
  const float byWidth = std::log2(screen.x / reference.x);
  const float byHeight = std::log2(screen.y / reference.y);
  return std::exp2(Lerp(byWidth, byHeight, Clamp01(match)));
}
