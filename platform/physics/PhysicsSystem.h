// The 2D physics world: one Box2D world per engine, stepped once per fixed
// step. Bodies and colliders register here so that moved transforms reach
// Box2D before a step or a query, and so that tearing the engine down forgets
// every body before the world that owns them is freed.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

class b2World;
class BodyLink;
class BoxCollider2D;

class PhysicsSystem : public EngineSystem {
 public:
  // Box2D's recommended solver passes; enough for a few bodies in contact.
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  PhysicsSystem();
  ~PhysicsSystem() override;

  // The engine calls this once per fixed step, and never while time stands still.
  void PhysicsStep(float dt) override;

  // Brings every body and collider up to date with its object's transform
  // (position, rotation, scale moved by game code since the last step).
  void SyncFromTransforms();

  b2World& world() { return *world_; }
  Vec2 gravity() const;
  void SetGravity(Vec2 g);

  void Register(BodyLink* link);
  void Unregister(BodyLink* link);
  void Register(BoxCollider2D* collider);
  void Unregister(BoxCollider2D* collider);
  uint64_t NextSerial() { return ++serials_; }

 private:
  std::unique_ptr<b2World> world_;
  std::vector<BodyLink*> links_;
  std::vector<BoxCollider2D*> colliders_;
  uint64_t serials_ = 0;
};

// The engine's physics system; null only if the system failed to register.
PhysicsSystem* Physics();
