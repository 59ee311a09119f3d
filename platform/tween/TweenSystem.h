// Runs the tweens once a frame in the animation phase. Tweens started while
// the pass runs (from a completion callback, say) take their first step next frame.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"

class GameObject;
struct TweenData;

class TweenSystem : public EngineSystem {
 public:
  void Add(std::shared_ptr<TweenData> tween);
  void Animate(float dt, float unscaledDt) override;
  int KillAll(const GameObject& object);
  size_t activeCount() const;

  // One step of a tween; false once it has ended.
  static bool Step(TweenData& tween, float dt);
  // Puts the tween at its end and calls its completion.
  static void Complete(TweenData& tween);

 private:
  std::vector<std::shared_ptr<TweenData>> tweens_;
  std::vector<std::shared_ptr<TweenData>> added_;
  bool inPass_ = false;
};
