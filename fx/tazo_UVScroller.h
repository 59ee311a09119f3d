// Scrolls its renderer's texture: the offset grows every frame by the speeds
// (texture widths per second) times the frame's game time.
#pragma once
#include "platform/core/Component.h"
#include "platform/graphics/Renderer.h"

class tazo_UVScroller : public Component {
  SPINNER_COMPONENT(tazo_UVScroller)

 public:
  float speedX = 0;
  float speedY = 0.5f;
  float timeWentX = 0;
  float timeWentY = 0;

  void Start() override;
  void Update() override;

 private:
  Handle<Renderer> renderer_;
};
