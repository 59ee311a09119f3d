// Turns window coordinates (top-left origin, in window units that HiDPI
// displays scale) into the screen pixels the input model reads: drawable
// pixels with the origin at the bottom-left corner.
#pragma once
#include "platform/core/Math.h"

struct PointerMapping {
  int windowWidth = 1;
  int windowHeight = 1;
  int drawableWidth = 1;
  int drawableHeight = 1;

  // A point in window units.
  Vec2 FromWindow(float x, float y) const {
    const float sx = float(drawableWidth) / float(windowWidth > 0 ? windowWidth : 1);
    const float sy = float(drawableHeight) / float(windowHeight > 0 ? windowHeight : 1);
    return {x * sx, float(drawableHeight) - y * sy};
  }
  // A touch position normalised to 0..1 across the window.
  Vec2 FromNormalised(float x, float y) const {
    return {x * float(drawableWidth), float(drawableHeight) - y * float(drawableHeight)};
  }
};
