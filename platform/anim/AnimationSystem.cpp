/*
 * Advances the running animators each frame and afterwards sweeps out those that stopped or were
 * destroyed; listed_ on the animator keeps it from being entered twice.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"

SPINNER_ENGINE_SYSTEM(AnimationSystem, 30)

void AnimationSystem::Add(Animator& animator) {
  // Set before the listed check, since an animator switched off and on again before the sweep is
  // still listed.
  animator.running_ = true;
  if (animator.listed_) return;
  animator.listed_ = true;
  animators_.emplace_back(&animator);
}

void AnimationSystem::Animate(float dt, float unscaledDt) {
  // Animators switched on during the pass start with the next frame.
  const size_t count = animators_.size();
  // Goes by index because Add can grow the vector during Advance.
  for (size_t i = 0; i < count; ++i)
    if (Animator* a = animators_[i].Get(); a && a->running_) a->Advance(dt, unscaledDt);
  std::erase_if(animators_, [](const Handle<Animator>& h) {
    Animator* a = h.Get();
    if (a && a->running_) return false;
    if (a) a->listed_ = false;
    return true;
  });
}

size_t AnimationSystem::runningCount() const {
  size_t n = 0;
  for (auto& h : animators_)
    if (h && h->running_) ++n;
  return n;
}
