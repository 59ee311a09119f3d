/*
 * Supplies the scaling for the shared PlayTween; the target takes the z scale found when the tween
 * is made.
 */
#include "fx/ScaleTweenHelper.h"

#include "platform/core/GameObject.h"

SPINNER_REGISTER_COMPONENT(ScaleTweenHelper)

void ScaleTweenHelper::Reflect(TypeBuilder<ScaleTweenHelper>& t) {
  ReflectTween(t);
  t.Setting("EndPoint", &ScaleTweenHelper::EndPoint);
}

TweenHandle ScaleTweenHelper::MakeTween(GameObject& object) {
  return Tween::Scale(object, {EndPoint.x, EndPoint.y, object.transform.localScale.z}, time);
}
