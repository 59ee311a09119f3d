// Where the world lands on screen: an affine map from world units to screen
// pixels (lower-left origin) and the rectangle the camera draws into, taken
// from the main camera each frame.
#pragma once
#include <optional>

#include "platform/core/Math.h"

struct WorldView {
  // screen = origin + x * axisX + y * axisY
  Vec2 origin;
  Vec2 axisX{100, 0};
  Vec2 axisY{0, 100};
  Rect viewport;  // the camera's pixel rectangle; the world is not drawn outside it

  Vec2 ToScreen(Vec2 world) const { return origin + axisX * world.x + axisY * world.y; }
  // Screen pixels per world unit (the camera does not stretch: the axes share a length).
  float PixelsPerUnit() const { return axisY.Length(); }

  // The main camera's view; none without a camera (the world is then not drawn).
  static std::optional<WorldView> FromMainCamera();
};
