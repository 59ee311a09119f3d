#include "fx/TweenHelper.h"

#include "platform/core/GameObject.h"
#include "platform/device/ReducedMotion.h"

TweenHandle TweenHelper::PlayTween() {
  // A tween that goes on for ever is decoration: with motion reduced it stays still.
  if (loopType != LoopType::None && ReducedMotion::on()) return {};
  TweenHandle tween = MakeTween(*gameObject());
  tween.SetEase(EaseType).SetDelay(delay).SetLoops(loopType);
  if (toTransform == 1) tween.From();
  return tween;
}
