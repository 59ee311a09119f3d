// Moves its object to (or from) the world x and y of EndPoint when it starts;
// the z stays as it is. With playOnce set it does not tween at all.
#pragma once
#include "fx/TweenHelper.h"

class MoveTweenHelper : public TweenHelper {
  SPINNER_COMPONENT(MoveTweenHelper)

 public:
  Vec3 EndPoint;           // world units: the target x and y (z stays)
  bool playOnce = false;   // set: no tween when it starts

  void Start() override {
    if (!playOnce) PlayTween();
  }

 protected:
  TweenHandle MakeTween(GameObject& object) override;
};
