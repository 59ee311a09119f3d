#include "platform/render/WorldView.h"

#include "platform/world/Camera.h"

std::optional<WorldView> WorldView::FromMainCamera() {
  Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  // The camera's mapping is affine; three points pin it down.
  const Vec2 o = camera->WorldToScreenPoint({0, 0, 0}).xy();
  WorldView v;
  v.origin = o;
  v.axisX = camera->WorldToScreenPoint({1, 0, 0}).xy() - o;
  v.axisY = camera->WorldToScreenPoint({0, 1, 0}).xy() - o;
  v.viewport = camera->pixelRect();
  return v;
}
