#include "platform/render/WorldView.h"

WorldView WorldView::FromMainCamera(int screenWidth, int screenHeight) {
  constexpr float kHalfHeight = 5;
  WorldView v;
  const float ppu = float(screenHeight) / (2 * kHalfHeight);
  v.origin = {screenWidth / 2.f, screenHeight / 2.f};
  v.axisX = {ppu, 0};
  v.axisY = {0, ppu};
  return v;
}
