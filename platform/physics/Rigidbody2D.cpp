/*
 * Carries settings and commands to the Box2D body held by link_, turning degrees into radians on
 * the way in and back on the way out. Setters for the reflected settings store their value first,
 * so one given while no body exists waits in its field until Awake. Apart from freezePosition they
 * then go through ApplySettings, which checks the values and ends in RefreshMass, where the wanted
 * mass replaces the one Box2D derives from the colliders.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SettingCodec.h"
#include "platform/physics/BoxCollider2D.h"

SPINNER_REGISTER_COMPONENT(Rigidbody2D)

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
  t.Setting("mass", &Rigidbody2D::mass_)
      .Setting("inertia", &Rigidbody2D::inertia_)
      .Setting("angularDrag", &Rigidbody2D::angularDrag_)
      .Setting("drag", &Rigidbody2D::drag_)
      .Setting("gravityScale", &Rigidbody2D::gravityScale_)
      .Setting("bodyType", &Rigidbody2D::bodyType_)
      .Setting("freezePosition", &Rigidbody2D::freezePosition_);
}

namespace {
// The lightest mass Box2D is given; a body of mass 0 would not move at all.
constexpr float kMinMass = 0.0001f;

float Checked(const Rigidbody2D& rb, const char* what, float value, bool valid, float fallback) {
  if (valid) return value;
  Log::Warning("Rigidbody2D on " + rb.gameObject()->Path() + ": " + what + " " + std::to_string(value) +
               " is not usable, using " + std::to_string(fallback));
  return fallback;
}
}  // namespace

void Rigidbody2D::Awake() {
  if (!link_.Create(*gameObject(), bodyType_)) return;
  ApplySettings();
  ReattachColliders();
}

void Rigidbody2D::OnEnable() {
  if (b2Body* b = body()) b->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
  // Disabling takes the body out of simulation and contacts but keeps it and its velocity, so
  // OnEnable resumes from there.
  if (b2Body* b = body()) b->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
  b2Body* b = body();
  if (!b) return;
  // Box2D destroys a body's fixtures together with the body, so the colliders hear of it before
  // link_.Destroy and reattach only after it.
  for (BoxCollider2D* c : BoxCollider2D::On(*gameObject())) c->BodyGoingAway(b);
  link_.Destroy();
  for (BoxCollider2D* c : BoxCollider2D::On(*gameObject())) c->Reattach();
}

void Rigidbody2D::ApplySettings() {
  // The result is written back, so getters report the value in use: SetMass(-2) logs a warning and
  // mass() then gives 0.0001. NaN fails the comparison too.
  mass_ = Checked(*this, "mass", mass_, mass_ > 0, kMinMass);
  inertia_ = Checked(*this, "inertia", inertia_, inertia_ >= 0, 0);
  angularDrag_ = Checked(*this, "angularDrag", angularDrag_, angularDrag_ >= 0, 0);
  drag_ = Checked(*this, "drag", drag_, drag_ >= 0, 0);
  gravityScale_ = Checked(*this, "gravityScale", gravityScale_, std::isfinite(gravityScale_), 1);
  b2Body* b = body();
  if (!b) return;
  link_.freezePosition = freezePosition_;
  b->SetAngularDamping(angularDrag_);
  b->SetLinearDamping(drag_);
  b->SetGravityScale(gravityScale_);
  RefreshMass();
}

void Rigidbody2D::ReattachColliders() {
  for (BoxCollider2D* c : BoxCollider2D::On(*gameObject())) c->Reattach();
}

void Rigidbody2D::RefreshMass() {
  b2Body* b = body();
  if (!b || b->GetType() != b2_dynamicBody) return;
  // Starts again from the fixtures. Without this the data would still hold the inertia set last
  // time, and SetInertia(0) could not return to the computed one.
  b->ResetMassData();
  b2MassData data;
  b->GetMassData(&data);
  // Box2D's inertia is about the body origin; ours is about the centre of mass.
  const float centre = b2Dot(data.center, data.center);
  float computed = mass_ / 6.f;  // a 1 x 1 box
  // Moves the inertia to the centre of mass, then scales it to mass_. A 1 x 1 box of mass 1
  // centred at (1, 0) has I = 1/6 + 1; with mass_ 3, computed is 0.5 and data.I becomes 0.5 + 3 *
  // 1 = 3.5. The mass test prevents a division by zero.
  if (b->GetFixtureList() && data.mass > 0) computed = (data.I - data.mass * centre) * (mass_ / data.mass);
  data.mass = mass_;
  data.I = (inertia_ > 0 ? inertia_ : computed) + mass_ * centre;
  b->SetMassData(&data);
}

// --- Properties ---

float Rigidbody2D::angularVelocity() const { return body() ? body()->GetAngularVelocity() * kRad2Deg : 0.f; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (b2Body* b = body()) b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body()) return {};
  b2Vec2 v = body()->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (b2Body* b = body()) b->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::rotation() const { return body() ? body()->GetAngle() * kRad2Deg : 0.f; }

void Rigidbody2D::SetRotation(float degrees) {
  b2Body* b = body();
  if (!b) return;
  b->SetTransform(b->GetPosition(), degrees * kDeg2Rad);
  // Hands the new angle to the object's transform now, so the two agree before the next step.
  link_.PushToTransform();
}

Vec2 Rigidbody2D::position() const {
  if (!body()) return {};
  b2Vec2 p = body()->GetPosition();
  return {p.x, p.y};
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  b2Body* b = body();
  if (!b) return;
  if (mode == ForceMode2D::Force) b->ApplyTorque(torque, true);
  else b->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  b2Body* b = body();
  if (!b) return;
  // For a free dynamic body of mass 2, an impulse of 6 adds 3 to the velocity at once; a force of
  // 6 adds 0.06 over a 0.02 s step. Passing true wakes a sleeping body.
  if (mode == ForceMode2D::Force) b->ApplyForceToCenter({force.x, force.y}, true);
  else b->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

bool Rigidbody2D::IsAwake() const { return body() && body()->IsAwake(); }

// --- Settings changed at run time ---

void Rigidbody2D::SetMass(float m) {
  mass_ = m;
  ApplySettings();
}

float Rigidbody2D::inertia() const {
  if (!body()) return inertia_;
  b2MassData data;
  body()->GetMassData(&data);
  // Undoes the shift RefreshMass added: 3.5 - 3 * 1 gives 0.5 again.
  return data.I - data.mass * b2Dot(data.center, data.center);
}

void Rigidbody2D::SetInertia(float i) {
  inertia_ = i;
  ApplySettings();
}

void Rigidbody2D::SetAngularDrag(float d) {
  angularDrag_ = d;
  ApplySettings();
}

void Rigidbody2D::SetDrag(float d) {
  drag_ = d;
  ApplySettings();
}

void Rigidbody2D::SetGravityScale(float g) {
  gravityScale_ = g;
  ApplySettings();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (b2Body* b = body()) {
    b->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                    : b2_staticBody);
  }
  // Must follow SetType, which makes Box2D recompute the mass from the fixtures and so drops the
  // mass and inertia set here.
  ApplySettings();
}

void Rigidbody2D::SetFreezePosition(bool freeze) {
  freezePosition_ = freeze;
  link_.freezePosition = freeze;
}
