// What the three tween helpers share: the settings of one tween of their own
// object, asked of the tween service once, when the component starts. A
// looping tween is decoration: none is started while motion is reduced.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenCodec.h"

class TweenHelper : public Component {
 public:
  Ease EaseType = Ease::Linear;        // the tween service's easing curve
  LoopType loopType = LoopType::None;  // the tween service's loop mode
  int toTransform = 0;  // 0: to the target; 1: from the target back to the current state
  float time = 1;       // seconds: the tween's length
  float delay = 0;      // seconds before the tween begins

  // Asks the tween service for this helper's tween; the handle lets tests and
  // scenes stop it.
  TweenHandle PlayTween();

 protected:
  // The helper's own tween, not yet timed: to the target over `time`.
  virtual TweenHandle MakeTween(GameObject& object) = 0;

  template <class T>
  static void ReflectTween(TypeBuilder<T>& t) {
    t.template Setting<Ease>("EaseType", &T::EaseType)
        .template Setting<LoopType>("loopType", &T::loopType)
        .template Setting<int>("toTransform", &T::toTransform)
        .template Setting<float>("time", &T::time)
        .template Setting<float>("delay", &T::delay)
        .Op("PlayTween", &TweenHelper::PlayTweenOp);
  }

  void PlayTweenOp() { PlayTween(); }
};
