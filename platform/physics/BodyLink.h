// A Box2D body tied to a scene object. The body follows the object's transform
// when game code moves the object, and the transform follows the body after
// every physics step (position x, y and the rotation about z in degrees).
#pragma once
#include "platform/core/Math.h"
#include "platform/physics/RigidbodyType2D.h"

class b2Body;
class GameObject;
class PhysicsSystem;

class BodyLink {
 public:
  BodyLink() = default;
  ~BodyLink() { Destroy(); }
  BodyLink(const BodyLink&) = delete;
  BodyLink& operator=(const BodyLink&) = delete;

  // Creates the body at the object's pose; false (logged) without a physics world.
  bool Create(GameObject& object, RigidbodyType2D type);
  void Destroy();
  b2Body* body() const { return body_; }

  // Teleports the body when the object was moved since the last sync.
  void PullFromTransform();
  // Writes the body's pose into the object's transform.
  void PushToTransform();
  // Around a step: a frozen position keeps the body where it was while it turns.
  void BeforeStep();
  void AfterStep();

  bool freezePosition = false;

  // The world is going away and frees the body itself.
  void Forget();

 private:
  void KeepAngleSmall();

  GameObject* object_ = nullptr;
  b2Body* body_ = nullptr;
  PhysicsSystem* system_ = nullptr;
  // The object's world pose as last written or read, to notice game-code moves.
  Vec2 syncedPosition_;
  float syncedRotation_ = 0;
  Vec2 frozenPosition_;
};
