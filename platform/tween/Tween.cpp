/*
 * Starts tweens and lets callers adjust them through handles. Each function in Tween packs its
 * target into four floats and goes through Start, which gives the shared data to the TweenSystem
 * and returns a handle with only a weak reference. The handle's setters change that data directly,
 * and the system reads it when it next steps the tween. Once the system has dropped the tween, the
 * lock fails and the setters do nothing.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenData.h"
#include "platform/tween/TweenSystem.h"

namespace {
TweenHandle Start(GameObject& object, TweenProperty property, TweenValue target, float duration) {
  auto* system = Engine::Get().GetSystem<TweenSystem>();
  if (!system) {
    Log::Error("Tween: no tween service in this engine");
    // An empty handle, so chained setters still work and do nothing.
    return {};
  }
  auto data = std::make_shared<TweenData>();
  data->object.Reset(&object);
  data->property = property;
  // Only the end is known here; the start is filled in by From() or by the system's first step
  // after the delay.
  data->end = target;
  data->duration = duration;
  system->Add(data);
  return TweenHandle(data);
}
TweenValue FromVec(Vec3 v) { return {v.x, v.y, v.z, 0}; }
}  // namespace

namespace Tween {
TweenHandle Move(GameObject& o, Vec3 p, float d) { return Start(o, TweenProperty::Position, FromVec(p), d); }
TweenHandle MoveLocal(GameObject& o, Vec3 p, float d) { return Start(o, TweenProperty::LocalPosition, FromVec(p), d); }
TweenHandle Scale(GameObject& o, Vec3 s, float d) { return Start(o, TweenProperty::Scale, FromVec(s), d); }
TweenHandle Rotate(GameObject& o, Vec3 e, float d) { return Start(o, TweenProperty::Rotation, FromVec(e), d); }
TweenHandle Tint(GameObject& o, Color c, float d) { return Start(o, TweenProperty::Color, {c.r, c.g, c.b, c.a}, d); }
TweenHandle Fade(GameObject& o, float a, float d) { return Start(o, TweenProperty::Alpha, {a, 0, 0, 0}, d); }

int Kill(GameObject& object) {
  auto* system = Engine::Get().GetSystem<TweenSystem>();
  return system ? system->KillAll(object) : 0;
}
}  // namespace Tween

// --- Handle ---

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // Ignored once time has been counted, so a running tween can't be put back into waiting.
  if (auto d = data_.lock(); d && d->elapsed == 0) d->delayLeft = std::max(0.f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto d = data_.lock()) d->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (auto d = data_.lock()) {
    d->loopType = type;
    // Any negative count becomes -1, forever; 0 becomes one pass.
    d->passes = count < 0 ? -1 : std::max(1, count);
  }
  return *this;
}

TweenHandle& TweenHandle::SetLoops(LoopType type) { return SetLoops(type == LoopType::None ? 1 : -1, type); }

TweenHandle& TweenHandle::From() {
  auto d = data_.lock();
  GameObject* object = d ? d->object.Get() : nullptr;
  // Works once, and only before the start has been read. Fade to 0 with From() on an object at
  // alpha 0.8 runs from 0 to 0.8.
  if (!object || d->startKnown || d->killed) return *this;
  TweenValue here;
  if (!ReadTweenValue(*object, d->property, here)) return *this;
  d->start = d->end;
  d->end = here;
  d->startKnown = true;
  WriteTweenValue(*object, d->property, d->start);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> done) {
  if (auto d = data_.lock()) d->onComplete = std::move(done);
  return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
  if (auto d = data_.lock()) d->unscaled = unscaled;
  return *this;
}

void TweenHandle::Kill(bool complete) {
  auto d = data_.lock();
  if (!d || d->killed) return;
  // Complete does nothing on a killed tween, so the mark below has to come after it.
  if (complete) TweenSystem::Complete(*d);
  d->killed = true;
}

bool TweenHandle::IsActive() const {
  auto d = data_.lock();
  // A killed tween can stay in the system's list until the next sweep, so a successful lock is not
  // enough.
  return d && !d->killed && d->object;
}
