// The root of an interface tree, drawn over the world in screen space.
// Canvases with a higher sortingOrder are drawn later, on top, and take
// pointer presses first; equal orders keep the order of the scenes and their
// objects. A canvas inside another canvas's tree is drawn as part of it.
#pragma once
#include "platform/core/Component.h"

class Canvas final : public Component {
  SPINNER_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;
  // Screen pixels per canvas unit, from the object's CanvasScaler (1 without
  // one); set by each layout pass.
  float scaleFactor = 1;
};
