// Scrolls its renderer's texture: the offset grows every frame by the speeds
// (texture widths per second) times the frame's game time.
#pragma once
#include "platform/core/Component.h"
#include "platform/graphics/Renderer.h"

class tazo_UVScroller : public Component {
  SPINNER_COMPONENT(tazo_UVScroller)

 public:
  float speedX = 0;     // texture widths per second of game time
  float speedY = 0.5f;  // texture heights per second of game time
  float timeWentX = 0;  // texture widths scrolled so far
  float timeWentY = 0;  // texture heights scrolled so far

  void Start() override;
  void Update() override;

 private:
  Handle<Renderer> renderer_;
};
