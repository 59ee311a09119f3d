// The tween service: moves, scales, turns or colours an object from where it
// is to a target (or, with From(), from the target back to where it is) over
// a duration, with an easing curve, a delay and loops.
//
//   Tween::Scale(dialog, {0, 0, 1}, 0.5f).SetEase(Ease::InBack).OnComplete([] { ... });
//   Tween::Rotate(star, {0, 0, 360}, 2).SetLoops(-1, LoopType::Restart);
//
// Tweens run in the animation phase on game time (SetUnscaledTime for real
// time), also on switched-off objects, and are dropped without completing when
// their object is destroyed. A "to" tween reads its starting value when its
// delay has passed; From() jumps to the target at once.
#pragma once
#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

class GameObject;
struct TweenData;

// None: one pass whatever the count. Restart: every pass from the start.
// PingPong: every second pass runs the first one backwards in time.
// Yoyo: every second pass eases afresh from the target back to the start.
enum class LoopType { None, Restart, PingPong, Yoyo };

// Refers to a tween; does nothing once the tween has ended or was killed.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenData> data) : data_(std::move(data)) {}

  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetEase(Ease ease);
  // `count` passes in all (-1: forever). SetLoops(type) alone: forever, or one pass for None.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  TweenHandle& SetLoops(LoopType type);
  TweenHandle& From();
  TweenHandle& OnComplete(std::function<void()> done);
  TweenHandle& SetUnscaledTime(bool unscaled = true);
  // Stops the tween where it is; with `complete`, jumps to its end and calls OnComplete.
  void Kill(bool complete = false);
  bool IsActive() const;

 private:
  std::weak_ptr<TweenData> data_;
};

namespace Tween {
TweenHandle Move(GameObject& object, Vec3 worldPosition, float duration);
TweenHandle MoveLocal(GameObject& object, Vec3 localPosition, float duration);
TweenHandle Scale(GameObject& object, Vec3 localScale, float duration);
TweenHandle Rotate(GameObject& object, Vec3 eulerDegrees, float duration);  // each angle straight, no shortest way
TweenHandle Tint(GameObject& object, Color color, float duration);          // the object's ColorTarget
TweenHandle Fade(GameObject& object, float alpha, float duration);
// Kills every tween of the object without completing them; how many there were.
int Kill(GameObject& object);
}  // namespace Tween
