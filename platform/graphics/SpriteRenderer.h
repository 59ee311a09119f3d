// A sprite drawn in the world at its object's transform, tinted by `color`,
// optionally mirrored, in front of renderers with a lower sortingOrder.
// A picture that turns about its centre can be drawn motion-blurred: its
// copy as it looks turning fast (smeared round over `spinBlurArcDegrees`)
// over it with `spinBlur` as opacity, and at 1 that copy alone. The copy is
// made in the background when first asked for; until it is ready, and for a
// sprite cut from a sheet, the picture is drawn as it is.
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
  float spinBlur = 0;           // 0 sharp .. 1 wholly the turned-fast copy
  int spinBlurArcDegrees = 90;  // how far round the copy is smeared

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};
