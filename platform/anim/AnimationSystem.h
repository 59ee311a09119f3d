// Runs every animator that is on, once a frame in the animation phase, after
// routines and before drawing.
#pragma once
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"

class Animator;

class AnimationSystem : public EngineSystem {
 public:
  void Add(Animator& animator);
  void Animate(float dt, float unscaledDt) override;
  size_t runningCount() const;

 private:
  std::vector<Handle<Animator>> animators_;
};
