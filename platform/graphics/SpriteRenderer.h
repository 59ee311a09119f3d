// A sprite drawn in the world at its object's transform, tinted by `color`,
// optionally mirrored, in front of renderers with a lower sortingOrder.
#pragma once
#include "platform/core/ColorTarget.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/Sprite.h"

class SpriteRenderer : public Renderer, public ColorTarget {
  SPINNER_COMPONENT(SpriteRenderer)
 public:
  SpriteRef sprite;
  Color color;
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};
