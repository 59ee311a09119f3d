// Sets its renderer's texture offset, every physics step, to the speeds
// multiplied by the step length: a fixed nudge of the picture, the same each
// step (tazo_UVScroller is the one that keeps scrolling).
#pragma once
#include "platform/core/Component.h"

class New_UVScroller : public Component {
  SPINNER_COMPONENT(New_UVScroller)

 public:
  // Texture coordinates per second: the offset each step sets is these times the step length.
  float speedx = 0;
  float speedy = 0.5f;

  void FixedUpdate() override;
};
