/*
 * Writes speed times step length as the whole offset, adding nothing to the last one: with speedy
 * 0.5 and a step of 0.02 s the y offset is 0.01 each time.
 */
#include "fx/New_UVScroller.h"

#include "platform/core/GameObject.h"
#include "platform/core/SettingCodec.h"
#include "platform/core/Time.h"
#include "platform/graphics/Renderer.h"

SPINNER_REGISTER_COMPONENT(New_UVScroller)

void New_UVScroller::Reflect(TypeBuilder<New_UVScroller>& t) {
  t.Setting("speedx", &New_UVScroller::speedx).Setting("speedy", &New_UVScroller::speedy);
}

void New_UVScroller::FixedUpdate() {
  Renderer* renderer = gameObject()->GetComponent<Renderer>();
  if (!renderer) return;
  const float step = Time::fixedDeltaTime;
  renderer->material()->mainTextureOffset = {speedx * step, speedy * step};
}
