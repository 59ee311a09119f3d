// Keeps its object turned the way the main camera is turned, every frame, so
// that it always faces the camera.
#pragma once
#include "platform/core/Component.h"

class BillBoard : public Component {
  SPINNER_COMPONENT(BillBoard)

 public:
  void Update() override;
};
