/*
 * Offers the target rotation as a setting beside the shared tween settings.
 */
#include "fx/RotateTweenHelper.h"

SPINNER_REGISTER_COMPONENT(RotateTweenHelper)

void RotateTweenHelper::Reflect(TypeBuilder<RotateTweenHelper>& t) {
  ReflectTween(t);
  t.Setting("EndingRotation", &RotateTweenHelper::EndingRotation);
}
