// Scales its object to (or from) the x and y of EndPoint when it starts; the
// z of the scale stays as it is.
#pragma once
#include "fx/TweenHelper.h"

class ScaleTweenHelper : public TweenHelper {
  SPINNER_COMPONENT(ScaleTweenHelper)

 public:
  Vec3 EndPoint;  // scale factors: the target x and y (z stays)

  void Start() override { PlayTween(); }

 protected:
  TweenHandle MakeTween(GameObject& object) override;
};
