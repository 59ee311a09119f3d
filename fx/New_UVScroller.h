// Sets its renderer's texture offset, every physics step, to the speeds
// multiplied by the step length: a fixed nudge of the picture, the same each
// step (tazo_UVScroller is the one that keeps scrolling).
#pragma once
#include "platform/core/Component.h"

class New_UVScroller : public Component {
  SPINNER_COMPONENT(New_UVScroller)

 public:
  float speedx = 0;
  float speedy = 0.5f;

  void FixedUpdate() override;
};
