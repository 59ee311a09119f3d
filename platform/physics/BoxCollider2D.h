// A box-shaped collider: `size` and `offset` in the object's local units,
// scaled by the object's world scale. Its fixture joins the Rigidbody2D on the
// same object, or else a static body of its own that follows the transform.
// A trigger collider is found by point queries but pushes nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/BodyLink.h"

class b2Body;
class b2Fixture;
class PhysicsSystem;
class Rigidbody2D;

class BoxCollider2D : public Component {
  SPINNER_COMPONENT(BoxCollider2D)

 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Vec2 size() const { return size_; }
  void SetSize(Vec2 s);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o);
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  // The box's centre in world units (the offset turned and scaled with the object).
  Vec2 WorldCenter() const;
  // The Rigidbody2D the fixture belongs to, or null on a static body of its own.
  Rigidbody2D* attachedRigidbody() const;
  bool HasFixture() const { return fixture_ != nullptr; }
  // Order of first attachment within the world: ties in point queries go to the older.
  uint64_t serial() const { return serial_; }

  // Every live collider on exactly this object.
  static std::vector<BoxCollider2D*> On(const GameObject& object);

  // Called by Rigidbody2D and PhysicsSystem.
  void Reattach();                   // fixture moved to the current body of the object
  void BodyGoingAway(b2Body* body);  // that body frees the fixture itself
  void RefreshShape();               // the object's scale changed
  void ForgetFixture();              // the world is going away

 private:
  void Attach();
  void Detach();
  void Unregister();

  Vec2 size_{1, 1};
  Vec2 offset_;
  bool isTrigger_ = false;

  bool wanted_ = false;  // enabled on an active object: should have a fixture
  PhysicsSystem* system_ = nullptr;  // set while registered for shape refreshes
  b2Fixture* fixture_ = nullptr;
  b2Body* fixtureBody_ = nullptr;
  Handle<Rigidbody2D> attached_;
  BodyLink ownBody_;  // used when the object has no Rigidbody2D
  Vec2 builtScale_;
  uint64_t serial_ = 0;
};
