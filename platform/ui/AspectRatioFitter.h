// Keeps its interface object at a width-to-height ratio. EnvelopeParent:
// as small as it can be while covering its parent whole, centred on it; a
// square background so reaches every edge of any screen, cropped along the
// longer side, and is drawn no larger than that needs. The anchored position
// (which animations may move) is left alone.
#pragma once
#include "platform/core/Component.h"
#include "platform/ui/EnumSetting.h"

class AspectRatioFitter : public Component {
  SPINNER_COMPONENT(AspectRatioFitter)

 public:
  enum class AspectMode { None, EnvelopeParent };

  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;  // width over height

  void OnEnable() override;
  void Update() override;

 private:
  void Fit();
};

template <> struct EnumNames<AspectRatioFitter::AspectMode> {
  static constexpr const char* names[] = {"None", "EnvelopeParent"};
};
