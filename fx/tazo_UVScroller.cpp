/*
 * Looks up its object's renderer once in Start, then in Update adds speed times frame time to two
 * running totals and writes them as the texture offset. The totals are settings too, so a scene
 * can begin partway through a scroll.
 */
#include "fx/tazo_UVScroller.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SettingCodec.h"
#include "platform/core/Time.h"
#include "platform/device/ReducedMotion.h"

SPINNER_REGISTER_COMPONENT(tazo_UVScroller)

void tazo_UVScroller::Reflect(TypeBuilder<tazo_UVScroller>& t) {
  t.Setting("speedX", &tazo_UVScroller::speedX)
      .Setting("speedY", &tazo_UVScroller::speedY)
      .Setting("timeWentX", &tazo_UVScroller::timeWentX)
      .Setting("timeWentY", &tazo_UVScroller::timeWentY);
}

void tazo_UVScroller::Start() {
  renderer_.Reset(gameObject()->GetComponent<Renderer>());
  if (!renderer_) Log::Warning("tazo_UVScroller: " + gameObject()->Path() + " has no renderer to scroll");
}

void tazo_UVScroller::Update() {
  if (!renderer_ || ReducedMotion::on()) return;  // the twinkles stop drifting where they are
  timeWentX += speedX * Time::deltaTime;
  timeWentY += speedY * Time::deltaTime;
  // With speedY at 0.5, two seconds of game time take the vertical offset from 0 to 1.
  renderer_->material()->mainTextureOffset = {timeWentX, timeWentY};
}
