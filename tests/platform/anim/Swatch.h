// A plain coloured component for tests: the smallest thing an animator or a
// tween can colour, independent of the interface and sprite code.
#pragma once
#include "platform/core/ColorTarget.h"
#include "platform/core/Component.h"

class Swatch : public Component, public ColorTarget {
  SPINNER_COMPONENT(Swatch)

 public:
  Color color;
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};
