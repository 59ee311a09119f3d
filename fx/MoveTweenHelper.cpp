/*
 * Supplies the move that the shared PlayTween then eases, delays and loops; the target takes the
 * object's world z at the moment the tween is made.
 */
#include "fx/MoveTweenHelper.h"

#include "platform/core/GameObject.h"

SPINNER_REGISTER_COMPONENT(MoveTweenHelper)

void MoveTweenHelper::Reflect(TypeBuilder<MoveTweenHelper>& t) {
  ReflectTween(t);
  t.Setting("EndPoint", &MoveTweenHelper::EndPoint).Setting("playOnce", &MoveTweenHelper::playOnce);
}

TweenHandle MoveTweenHelper::MakeTween(GameObject& object) {
  return Tween::Move(object, {EndPoint.x, EndPoint.y, object.WorldPosition().z}, time);
}
