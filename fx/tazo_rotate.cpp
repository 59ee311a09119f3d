#include "fx/tazo_rotate.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/SettingCodec.h"
#include "platform/core/Time.h"
#include "platform/device/ReducedMotion.h"

SPINNER_REGISTER_COMPONENT(tazo_rotate)

void tazo_rotate::Reflect(TypeBuilder<tazo_rotate>& t) {
  t.Setting("rotate_x", &tazo_rotate::rotate_x)
      .Setting("rotate_y", &tazo_rotate::rotate_y)
      .Setting("rotate_z", &tazo_rotate::rotate_z);
}

namespace {
// Angles stay within one turn so that a glow turning all day keeps its precision.
float Turned(float degrees, float by) { return std::fmod(degrees + by, 360.f); }
}  // namespace

void tazo_rotate::Update() {
  if (ReducedMotion::on()) return;  // the turning rays stand still
  Vec3& angles = gameObject()->transform.localEulerAngles;
  const float dt = Time::deltaTime;
  angles = {Turned(angles.x, rotate_x * dt), Turned(angles.y, rotate_y * dt), Turned(angles.z, rotate_z * dt)};
}
