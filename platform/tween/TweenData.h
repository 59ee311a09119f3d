// One running tween, shared between the tween system and its handles.
#pragma once
#include <array>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

enum class TweenProperty { Position, LocalPosition, Scale, Rotation, Color, Alpha };

using TweenValue = std::array<float, 4>;

struct TweenData {
  Handle<GameObject> object;
  TweenProperty property = TweenProperty::Position;
  TweenValue start{}, end{};
  bool startKnown = false;  // read when the delay has passed, or set by From()
  float duration = 0;
  float delayLeft = 0;
  float elapsed = 0;        // since the delay ended
  Ease ease = Ease::Linear;
  LoopType loopType = LoopType::None;
  int passes = 1;           // -1: forever
  bool unscaled = false;
  bool killed = false;
  std::function<void()> onComplete;
};

// Reading and writing the animated value of an object; false when the object
// has nothing to tween (no colour).
bool ReadTweenValue(const GameObject& object, TweenProperty property, TweenValue& out);
void WriteTweenValue(GameObject& object, TweenProperty property, const TweenValue& value);
