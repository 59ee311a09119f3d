#include "fx/TweenHelper.h"

#include "platform/core/GameObject.h"

TweenHandle TweenHelper::PlayTween() {
  TweenHandle tween = MakeTween(*gameObject());
  tween.SetEase(EaseType).SetDelay(delay).SetLoops(loopType);
  if (toTransform == 1) tween.From();
  return tween;
}
