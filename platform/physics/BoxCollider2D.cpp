/*
 * Builds and rebuilds the Box2D fixture for a box. Attach chooses the body, the Rigidbody2D's or a
 * static one of its own, and Detach undoes that. Box2D shapes know no scale, so a change of size,
 * offset, trigger or world scale goes through Reattach. Enabling sets wanted_, without which
 * Attach does nothing, so setters may be called on a disabled collider.
 */
#include "platform/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SettingCodec.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

SPINNER_REGISTER_COMPONENT(BoxCollider2D)

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
  t.Setting("size", &BoxCollider2D::size_)
      .Setting("offset", &BoxCollider2D::offset_)
      .Setting("isTrigger", &BoxCollider2D::isTrigger_);
}

namespace {
// The friction a general 2D engine gives colliders without a material.
constexpr float kFriction = 0.4f;

Vec2 ScaleOf(const GameObject& object) { return object.WorldScale().xy(); }
}  // namespace

std::vector<BoxCollider2D*> BoxCollider2D::On(const GameObject& object) {
  std::vector<BoxCollider2D*> out;
  for (auto& c : object.components())
    if (auto* box = dynamic_cast<BoxCollider2D*>(c.get()); box && !box->IsDestroyed()) out.push_back(box);
  return out;
}

Rigidbody2D* BoxCollider2D::attachedRigidbody() const { return attached_.Get(); }

void BoxCollider2D::OnEnable() {
  wanted_ = true;
  Attach();
}

void BoxCollider2D::OnDisable() {
  wanted_ = false;
  Detach();
  Unregister();
}

void BoxCollider2D::OnDestroy() {
  wanted_ = false;
  Detach();
  Unregister();
}

void BoxCollider2D::Attach() {
  if (!wanted_ || fixture_) return;
  // Done once per enabling and not in Reattach: PhysicsSystem calls RefreshShape while looping
  // over its colliders, and registering there would change that list.
  if (!system_) {
    system_ = Physics();
    if (!system_) return;
    system_->Register(this);
    // Kept when the collider is disabled and enabled again, so its rank in point queries does not
    // change.
    if (serial_ == 0) serial_ = system_->NextSerial();
  }
  Rigidbody2D* rb = gameObject()->GetComponent<Rigidbody2D>();
  b2Body* body = rb ? rb->body() : nullptr;
  if (body) {
    attached_.Reset(rb);
  } else {
    attached_.Reset();
    if (!ownBody_.body() && !ownBody_.Create(*gameObject(), RigidbodyType2D::Static)) return;
    body = ownBody_.body();
    // BodyLink::Create leaves the body disabled, and here no Rigidbody2D would switch it on.
    body->SetEnabled(true);
  }
  // Recorded before the size check, so an empty box warns once and is tried again when the scale
  // changes, not at every step.
  builtScale_ = ScaleOf(*gameObject());
  // SetAsBox takes half sizes, and a mirrored object has a negative scale: size 2 at scale -3
  // gives a half width of 3. The offset below keeps its sign, so it is mirrored too.
  const float hx = std::fabs(size_.x * builtScale_.x) / 2, hy = std::fabs(size_.y * builtScale_.y) / 2;
  // Written as a negation so that a NaN size is caught as well.
  if (!(hx > 0 && hy > 0)) {
    Log::Warning("BoxCollider2D on " + gameObject()->Path() + ": size " + std::to_string(size_.x) + " x " +
                 std::to_string(size_.y) + " (with scale) is empty; it collides with nothing");
    return;
  }
  b2PolygonShape box;
  box.SetAsBox(hx, hy, {offset_.x * builtScale_.x, offset_.y * builtScale_.y}, 0);
  b2FixtureDef def;
  def.shape = &box;
  def.density = 1;
  def.friction = kFriction;
  def.isSensor = isTrigger_;
  // PointQuery in Physics2D.cpp reads this pointer back to get from fixture to collider.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture_ = body->CreateFixture(&def);
  fixtureBody_ = body;
  if (rb && attached_) rb->RefreshMass();
}

void BoxCollider2D::Detach() {
  // Must come before ownBody_.Destroy, because destroying a body frees its fixtures and the
  // pointer would dangle.
  if (fixture_ && fixtureBody_) fixtureBody_->DestroyFixture(fixture_);
  fixture_ = nullptr;
  fixtureBody_ = nullptr;
  ownBody_.Destroy();
  // Runs once the fixture is gone and before the handle is cleared, the last moment the
  // Rigidbody2D can be reached from here.
  if (Rigidbody2D* rb = attached_.Get()) rb->RefreshMass();
  attached_.Reset();
}

void BoxCollider2D::Unregister() {
  if (system_) system_->Unregister(this);
  system_ = nullptr;
}

void BoxCollider2D::Reattach() {
  Detach();
  Attach();
}

void BoxCollider2D::BodyGoingAway(b2Body* body) {
  if (fixtureBody_ != body) return;
  fixture_ = nullptr;
  fixtureBody_ = nullptr;
  attached_.Reset();
}

void BoxCollider2D::RefreshShape() {
  if (wanted_ && ScaleOf(*gameObject()) != builtScale_) Reattach();
}

void BoxCollider2D::ForgetFixture() {
  fixture_ = nullptr;
  fixtureBody_ = nullptr;
  ownBody_.Forget();
  // Cleared so that a later OnDisable does not call into the destroyed system; the next Attach
  // looks for one again.
  system_ = nullptr;
}

Vec2 BoxCollider2D::WorldCenter() const {
  const GameObject& o = *gameObject();
  Vec2 s = ScaleOf(o);
  Vec2 local{offset_.x * s.x, offset_.y * s.y};
  float r = o.WorldRotationZ() * kDeg2Rad;
  // The usual rotation by r: a local offset of (1, 0) at scale 2, turned by 90 degrees, becomes
  // (0, 2).
  Vec2 turned{local.x * std::cos(r) - local.y * std::sin(r), local.x * std::sin(r) + local.y * std::cos(r)};
  return o.WorldPosition().xy() + turned;
}

void BoxCollider2D::SetSize(Vec2 s) {
  size_ = s;
  Reattach();
}

void BoxCollider2D::SetOffset(Vec2 o) {
  offset_ = o;
  Reattach();
}

void BoxCollider2D::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  Reattach();
}
