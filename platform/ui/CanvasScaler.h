// Sizes a canvas for the screen. ScaleWithScreenSize lays the interface out on
// a reference screen and scales it by a blend of the width and height ratios:
// match 0 follows the width, 1 the height, 0.5 the geometric middle; or,
// with the Expand match mode, the smaller of the two ratios, so that the
// whole reference screen always shows, with room to spare along one side.
// ConstantPixelSize uses scaleFactor as it is.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EnumSetting.h"

class CanvasScaler final : public Component {
  SPINNER_COMPONENT(CanvasScaler)
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class MatchMode { MatchWidthOrHeight, Expand };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{800, 600};
  MatchMode screenMatchMode = MatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // 0..1, MatchWidthOrHeight only
  float scaleFactor = 1;         // ConstantPixelSize only

  // Screen pixels per canvas unit on a screen of this size.
  float ScaleFor(Vec2 screenSize) const;
  // exp2(lerp(log2(w / refW), log2(h / refH), match)); 1 for sizes that make no sense.
  static float MatchScale(Vec2 screenSize, Vec2 reference, float match);
  // min(w / refW, h / refH); 1 for sizes that make no sense.
  static float ExpandScale(Vec2 screenSize, Vec2 reference);
};

template <> struct EnumNames<CanvasScaler::ScaleMode> {
  static constexpr const char* names[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
};
template <> struct EnumNames<CanvasScaler::MatchMode> {
  static constexpr const char* names[] = {"MatchWidthOrHeight", "Expand"};
};
