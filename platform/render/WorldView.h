// Where the world lands on screen: an affine map from world units to screen
// pixels (lower-left origin), taken from the main camera each frame.
#pragma once
#include "platform/core/Math.h"

struct WorldView {
  // screen = origin + x * axisX + y * axisY
  Vec2 origin;
  Vec2 axisX{100, 0};
  Vec2 axisY{0, 100};

  Vec2 ToScreen(Vec2 world) const { return origin + axisX * world.x + axisY * world.y; }
  // Screen pixels per world unit (the camera does not stretch: the axes share a length).
  float PixelsPerUnit() const { return axisY.Length(); }

  // The view of the main camera, or, without one, an orthographic view of
  // half-height 5 units centred on the origin.
  static WorldView FromMainCamera(int screenWidth, int screenHeight);
};
