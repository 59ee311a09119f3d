// Turns its object to (or from) EndingRotation, Euler degrees, when it starts.
#pragma once
#include "fx/TweenHelper.h"

class RotateTweenHelper : public TweenHelper {
  SPINNER_COMPONENT(RotateTweenHelper)

 public:
  Vec3 EndingRotation;  // Euler degrees (x, y, z): the target rotation

  void Start() override { PlayTween(); }

 protected:
  TweenHandle MakeTween(GameObject& object) override { return Tween::Rotate(object, EndingRotation, time); }
};
