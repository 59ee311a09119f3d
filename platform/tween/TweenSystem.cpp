/*
 * Advances the tweens each frame and drops those that have ended. Animate steps every tween in its
 * list, and Step either writes the value for the time reached or hands over to Complete, which
 * writes the final value and calls the callback. Ended tweens are only marked as killed during the
 * pass and erased after it, because a callback may add or kill tweens while the list is being
 * walked.
 */
#include "platform/tween/TweenSystem.h"

#include <cmath>

#include "platform/tween/TweenData.h"

SPINNER_ENGINE_SYSTEM(TweenSystem, 30)

namespace {
// Eased progress of pass `pass` at `u` (0..1 within the pass).
float Progress(const TweenData& t, long pass, float u) {
  // A quarter into a backward pass with InQuad, PingPong gives 0.75 squared = 0.5625, Yoyo 1 -
  // 0.0625 = 0.9375.
  const bool back = pass % 2 == 1 && (t.loopType == LoopType::PingPong || t.loopType == LoopType::Yoyo);
  if (!back) return Evaluate(t.ease, u);
  return t.loopType == LoopType::PingPong ? Evaluate(t.ease, 1 - u) : 1 - Evaluate(t.ease, u);
}

void WriteAt(TweenData& t, GameObject& object, float p) {
  TweenValue v;
  for (size_t i = 0; i < v.size(); ++i) v[i] = Lerp(t.start[i], t.end[i], p);
  WriteTweenValue(object, t.property, v);
}

int Passes(const TweenData& t) { return t.loopType == LoopType::None ? 1 : t.passes; }
}  // namespace

// Growing tweens_ during the pass would invalidate Animate's loop; what waits in added_ is first
// stepped next frame.
void TweenSystem::Add(std::shared_ptr<TweenData> tween) { (inPass_ ? added_ : tweens_).push_back(std::move(tween)); }

bool TweenSystem::Step(TweenData& t, float dt) {
  GameObject* object = t.object.Get();
  if (!object || t.killed) return false;
  if (t.delayLeft > 0) {
    // With 0.01 left and a dt of 0.016, the tween begins with 0.006 already elapsed.
    t.delayLeft -= dt;
    if (t.delayLeft > 0) return true;
    dt = -t.delayLeft;  // the rest of the frame already counts
    t.delayLeft = 0;
  }
  if (!t.startKnown) {
    if (!ReadTweenValue(*object, t.property, t.start)) return false;  // nothing coloured to tint
    t.startKnown = true;
  }
  t.elapsed += dt;
  const int passes = Passes(t);
  // A duration of zero or less completes at once, even when looping forever, and so never reaches
  // the division below.
  if (t.duration <= 0 || (passes >= 0 && t.elapsed >= t.duration * float(passes))) {
    Complete(t);
    return false;
  }
  const long pass = long(std::floor(t.elapsed / t.duration));
  WriteAt(t, *object, Progress(t, pass, t.elapsed / t.duration - float(pass)));
  return true;
}

void TweenSystem::Complete(TweenData& t) {
  GameObject* object = t.object.Get();
  if (!object || t.killed) return;
  // Marked before the callback runs, so killing the tween from inside it cannot complete it twice.
  t.killed = true;
  if (!t.startKnown && !ReadTweenValue(*object, t.property, t.start)) return;
  const int passes = std::max(1, Passes(t));
  // The end of the last pass is not always the target: two Yoyo passes finish back at the start.
  // An endless tween ends as after its first pass.
  WriteAt(t, *object, Progress(t, passes - 1, 1));
  // Moved out first, so a callback that sets a new OnComplete doesn't destroy itself while
  // running.
  if (auto done = std::move(t.onComplete)) done();
}

void TweenSystem::Animate(float dt, float unscaledDt) {
  inPass_ = true;
  for (auto& t : tweens_)
    if (!Step(*t, t->unscaled ? unscaledDt : dt)) t->killed = true;
  inPass_ = false;
  std::erase_if(tweens_, [](const std::shared_ptr<TweenData>& t) { return t->killed; });
  for (auto& t : added_) tweens_.push_back(std::move(t));
  added_.clear();
}

int TweenSystem::KillAll(const GameObject& object) {
  int killed = 0;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (!t->killed && t->object.Get() == &object) t->killed = true, ++killed;
  // During a pass the marks are enough; Animate erases afterwards.
  if (!inPass_) std::erase_if(tweens_, [](const std::shared_ptr<TweenData>& t) { return t->killed; });
  return killed;
}

size_t TweenSystem::activeCount() const {
  size_t n = 0;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (!t->killed && t->object) ++n;
  return n;
}
