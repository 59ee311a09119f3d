// A 2D rigid body on Box2D. Angles and angular velocities are in degrees (and
// degrees per second), as the game thinks of them; Box2D's radians stay inside.
// The body exists from Awake to OnDestroy and is switched off while its object
// or the component is off. After every physics step the object's transform
// takes the body's pose; a transform moved by game code moves the body.
//
// Mass properties: `mass` is the body's mass whatever its colliders' areas;
// `inertia` above 0 replaces the rotational inertia computed from the
// colliders (scaled to `mass`). Without a collider the body turns like a 1 x 1
// box of that mass.
//
// Gravity: `gravityScale` defaults to 1 under the world's (0, -9.81), as in
// any 2D engine; a body that must stay put (the spinner turns in place) sets
// `freezePosition`, which also holds it against forces and contacts. Bodies
// that overlap on purpose (the spinner and its shadow) give their colliders
// `isTrigger`, or their contacts' friction would couple their spins.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/BodyLink.h"
#include "platform/physics/RigidbodyType2D.h"

class b2Body;

// Force acts over the next physics step; Impulse changes the velocity at once.
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
  SPINNER_COMPONENT(Rigidbody2D)

 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  Vec2 velocity() const;  // world units per second
  void SetVelocity(Vec2 v);
  float rotation() const;  // degrees, counter-clockwise; kept within a few turns of 0
  void SetRotation(float degrees);
  Vec2 position() const;
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

  float mass() const { return mass_; }
  void SetMass(float m);
  // The rotational inertia in use: the set one, or the computed one.
  float inertia() const;
  void SetInertia(float i);  // 0 goes back to the computed inertia
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  float drag() const { return drag_; }
  void SetDrag(float d);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float g);
  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool freezePosition() const { return freezePosition_; }
  void SetFreezePosition(bool freeze);
  bool IsAwake() const;

  // For colliders on the same object; null before Awake.
  b2Body* body() const { return link_.body(); }
  // Colliders changed: the mass properties are worked out again.
  void RefreshMass();

 private:
  void ApplySettings();
  void ReattachColliders();

  float mass_ = 1;
  float inertia_ = 0;
  float angularDrag_ = 0.05f;
  float drag_ = 0;
  float gravityScale_ = 1;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool freezePosition_ = false;
  BodyLink link_;
};
