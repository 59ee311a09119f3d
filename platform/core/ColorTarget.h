// Something that shows a colour the animators and tweens may change: interface
// images and texts, sprite renderers. A component class inherits this beside
// Component (class Image : public Component, public ColorTarget) and the
// animation layer finds it with GetComponent<ColorTarget>(), so animation never
// depends on the interface or the graphics code.
#pragma once
#include "platform/core/Math.h"

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
};
