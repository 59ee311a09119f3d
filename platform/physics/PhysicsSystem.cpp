#include "platform/physics/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/BodyLink.h"
#include "platform/physics/BoxCollider2D.h"

SPINNER_ENGINE_SYSTEM(PhysicsSystem, 20)

namespace {
// Earth's pull, as a general 2D engine has it; the spinner's bodies keep
// their place through frozen positions instead.
const b2Vec2 kDefaultGravity{0.f, -9.81f};
}  // namespace

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<b2World>(kDefaultGravity)) {}

PhysicsSystem::~PhysicsSystem() {
  // Bodies still linked belong to objects outliving the engine; the world frees
  // their memory, so their owners must stop pointing at it first.
  for (BoxCollider2D* c : std::vector<BoxCollider2D*>(colliders_)) c->ForgetFixture();
  for (BodyLink* link : std::vector<BodyLink*>(links_)) link->Forget();
  colliders_.clear();
  links_.clear();
}

void PhysicsSystem::PhysicsStep(float dt) {
  for (BoxCollider2D* c : colliders_) c->RefreshShape();
  for (BodyLink* link : links_) link->BeforeStep();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  for (BodyLink* link : links_) link->AfterStep();
}

void PhysicsSystem::SyncFromTransforms() {
  for (BoxCollider2D* c : colliders_) c->RefreshShape();
  for (BodyLink* link : links_) link->PullFromTransform();
}

Vec2 PhysicsSystem::gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsSystem::SetGravity(Vec2 g) { world_->SetGravity({g.x, g.y}); }

void PhysicsSystem::Register(BodyLink* link) { links_.push_back(link); }
void PhysicsSystem::Unregister(BodyLink* link) { std::erase(links_, link); }
void PhysicsSystem::Register(BoxCollider2D* collider) { colliders_.push_back(collider); }
void PhysicsSystem::Unregister(BoxCollider2D* collider) { std::erase(colliders_, collider); }

PhysicsSystem* Physics() { return Engine::Get().GetSystem<PhysicsSystem>(); }
