/*
 * Keeps a Box2D body and a scene object at the same pose, in both directions. Before a step, or
 * before a query, PullFromTransform moves the body if the object's pose differs from the one last
 * synced; after the step PushToTransform writes the body's pose back and records it. The system
 * holds a plain pointer to each link from Create until Destroy or Forget.
 */
#include "platform/physics/BodyLink.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace {
b2BodyType ToBox2D(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: break;
  }
  return b2_staticBody;
}

// Unity-style angles in 0..360, as the game reads them from the transform.
float Wrap360(float degrees) {
  float w = std::fmod(degrees, 360.f);
  if (w < 0) w += 360.f;
  // A tiny negative angle plus 360 can round to exactly 360, which must read as 0.
  return w >= 360.f ? 0.f : w;
}

// A spinner turning at full speed for an hour would otherwise lose the
// precision of its angle; several whole turns are kept so nothing jumps.
constexpr float kAngleLimit = 16 * 2 * b2_pi;
}  // namespace

bool BodyLink::Create(GameObject& object, RigidbodyType2D type) {
  // Lets Create be called again: the earlier body is freed and its registration removed first.
  Destroy();
  PhysicsSystem* system = Physics();
  if (!system) {
    Log::Error("physics: no physics world for " + object.Path());
    return false;
  }
  b2BodyDef def;
  def.type = ToBox2D(type);
  Vec3 p = object.WorldPosition();
  def.position.Set(p.x, p.y);
  def.angle = object.WorldRotationZ() * kDeg2Rad;
  def.enabled = false;  // the owner switches it on with its component
  body_ = system->world().CreateBody(&def);
  object_ = &object;
  system_ = system;
  syncedPosition_ = p.xy();
  syncedRotation_ = object.WorldRotationZ();
  system_->Register(this);
  return true;
}

void BodyLink::Destroy() {
  if (system_) {
    system_->Unregister(this);
    if (body_) system_->world().DestroyBody(body_);
  }
  Forget();
}

void BodyLink::Forget() {
  body_ = nullptr;
  system_ = nullptr;
  object_ = nullptr;
}

void BodyLink::PullFromTransform() {
  if (!body_) return;
  Vec2 p = object_->WorldPosition().xy();
  float r = object_->WorldRotationZ();
  // The comparison is exact, so an untouched object does not have its body teleported before each
  // step.
  if (p == syncedPosition_ && r == syncedRotation_) return;
  body_->SetTransform({p.x, p.y}, r * kDeg2Rad);
  syncedPosition_ = p;
  syncedRotation_ = r;
}

void BodyLink::PushToTransform() {
  if (!body_) return;
  const b2Vec2& p = body_->GetPosition();
  Vec3 world = object_->WorldPosition();
  object_->SetWorldPosition({p.x, p.y, world.z});
  float parentRotation = object_->parent() ? object_->parent()->WorldRotationZ() : 0.f;
  // Only the local angle can be set, so the parent's turn is taken off: a body at 30 degrees under
  // a parent at 50 gets -20, stored as 340.
  object_->transform.localEulerAngles.z = Wrap360(body_->GetAngle() * kRad2Deg - parentRotation);
  // Read back through the object, since the way through its parent may round differently from the
  // body's values; otherwise the next pull could mistake that for a move.
  syncedPosition_ = object_->WorldPosition().xy();
  syncedRotation_ = object_->WorldRotationZ();
}

void BodyLink::BeforeStep() {
  if (!body_) return;
  PullFromTransform();
  if (!freezePosition) return;
  // Taken after the pull, so an object moved by game code is frozen at its new place.
  frozenPosition_ = {body_->GetPosition().x, body_->GetPosition().y};
  body_->SetLinearVelocity({0, 0});
}

void BodyLink::AfterStep() {
  if (!body_ || !body_->IsEnabled() || body_->GetType() == b2_staticBody) return;
  if (freezePosition) {
    // Contacts and gravity may have given it speed during the step; left in place, it would show
    // to whoever reads the velocity.
    body_->SetLinearVelocity({0, 0});
    const b2Vec2& p = body_->GetPosition();
    if (p.x != frozenPosition_.x || p.y != frozenPosition_.y)
      body_->SetTransform({frozenPosition_.x, frozenPosition_.y}, body_->GetAngle());
  }
  KeepAngleSmall();
  PushToTransform();
}

void BodyLink::KeepAngleSmall() {
  float a = body_->GetAngle();
  if (std::fabs(a) <= kAngleLimit) return;
  // Taking off whole turns leaves an angle between -pi and pi: 101 radians, just past the limit of
  // about 100.5, becomes about 0.47.
  body_->SetTransform(body_->GetPosition(), std::remainder(a, 2 * b2_pi));
}
