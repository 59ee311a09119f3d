// The 2D physics on the real Box2D: torque, drag, inertia, frozen positions,
// time standing still, the speed cap, point queries, and bodies that follow
// their objects' transforms.
#include <box2d/box2d.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/support/TestEngine.h"

namespace {

// Seconds per frame. The expected values below are built from it, so they hold only while it
// equals the engine's fixed step.
constexpr float kStep = 0.02f;

class PhysicsTest : public TestEngine {
 protected:
  // A spinner-like body: turns in place, set inertia, no gravity effect.
  Rigidbody2D& Spinner(const std::string& name, float inertia, float drag) {
    GameObject& o = MakeObject(name);
    auto* rb = o.AddComponent<Rigidbody2D>();
    rb->SetInertia(inertia);
    rb->SetAngularDrag(drag);
    // Gravity scale stays at its default; the frozen position is what keeps this body from
    // falling.
    rb->SetFreezePosition(true);
    return *rb;
  }
  // Adds no Rigidbody2D, so these boxes sit wherever their object's transform puts them.
  BoxCollider2D& Box(const std::string& name, Vec2 at, Vec2 size) {
    GameObject& o = MakeObject(name);
    o.transform.localPosition = {at.x, at.y, 0};
    auto* box = o.AddComponent<BoxCollider2D>();
    box->SetSize(size);
    return *box;
  }
  // One frame of exactly one fixed step.
  void Step(int count = 1) { Frames(count, kStep); }
};

// Torque over inertia gives radians per second squared, while angularVelocity() reports degrees
// per second, so expected speeds pass through here.
float Degrees(float radians) { return radians * kRad2Deg; }

TEST_F(PhysicsTest, TorqueForOneStepAddsTorqueOverInertiaTimesStep) {
  Rigidbody2D& rb = Spinner("Spinner", 2.5f, 0);
  rb.AddTorque(40);
  Step();
  // 40 / 2.5 is 16 rad/s^2, times 0.02 s is 0.32 rad/s, or about 18.3 degrees per second.
  const float gained = Degrees(40 / 2.5f * kStep);
  EXPECT_FLOAT_EQ(rb.angularVelocity(), gained);
  // The torque acted over that one step only: without drag the speed stays.
  Step(5);
  EXPECT_FLOAT_EQ(rb.angularVelocity(), gained);
}

TEST_F(PhysicsTest, AngularDragScalesSpeedByOneOverOnePlusStepTimesDragEachStep) {
  // With these numbers decay is 1 / 1.016, about 0.984, so a step takes away roughly 1.6 percent
  // of the speed.
  const float drag = 0.8f, decay = 1 / (1 + kStep * drag);
  Rigidbody2D& rb = Spinner("Spinner", 0.5f, drag);
  rb.AddTorque(30);
  Step();
  float expected = Degrees(30 / 0.5f * kStep) * decay;  // the first step is damped too
  EXPECT_FLOAT_EQ(rb.angularVelocity(), expected);
  // The angle advances by the speed after damping, not before: about 67.7 degrees per second for
  // 0.02 s gives 1.35 degrees in the first step.
  float angle = expected * kStep;
  for (int i = 0; i < 20; ++i) {
    Step();
    expected *= decay;
    angle += expected * kStep;
    // The tolerance is relative because the speed shrinks from step to step while rounding adds
    // up.
    ASSERT_NEAR(rb.angularVelocity(), expected, std::fabs(expected) * 1e-5f) << "step " << i;
  }
  // The object's transform carries the body's angle, in 0..360.
  EXPECT_NEAR(rb.rotation(), angle, 1e-3f);
  // The total is only about 24 degrees after 21 steps, so the wrapped transform angle and
  // rotation() agree here.
  EXPECT_NEAR(rb.gameObject()->transform.localEulerAngles.z, std::fmod(angle, 360.f), 1e-3f);
}

TEST_F(PhysicsTest, TwoBodiesGivenTheSameTorqueStayInStep) {
  Rigidbody2D& a = Spinner("Spinner", 1, 0.3f);
  Rigidbody2D& b = Spinner("ImageShadow", 1, 0.3f);
  for (int i = 0; i < 200; ++i) {
    // Thirty driven steps and then 170 of coasting, so both speeding up and slowing down are
    // compared.
    const float torque = i < 30 ? 25.f : 0.f;
    a.AddTorque(torque);
    b.AddTorque(torque);
    Step();
    // Exact equality on purpose: equal inputs must give identical floats, and a tolerance would
    // let a slow drift between the two pass.
    ASSERT_EQ(a.angularVelocity(), b.angularVelocity()) << "step " << i;
    ASSERT_EQ(a.gameObject()->transform.localEulerAngles.z, b.gameObject()->transform.localEulerAngles.z);
  }
}

TEST_F(PhysicsTest, NothingMovesWhileTimeStandsStill) {
  Rigidbody2D& rb = Spinner("Spinner", 1, 0.1f);
  GameObject& faller = MakeObject("Faller");
  auto* free = faller.AddComponent<Rigidbody2D>();
  rb.SetAngularVelocity(360);
  Time::timeScale = 0;
  rb.AddTorque(100);
  Frames(30);
  // The torque was added during the pause, and without a step it must not show up as speed.
  EXPECT_FLOAT_EQ(rb.angularVelocity(), 360);
  EXPECT_EQ(rb.gameObject()->transform.localEulerAngles.z, 0);
  EXPECT_EQ(faller.transform.localPosition.y, 0);
  Time::timeScale = 1;
  // One step is enough to check the signs: the 360 degrees per second set before the pause are
  // alone worth about 7 degrees in 0.02 s.
  Step();
  EXPECT_GT(rb.gameObject()->transform.localEulerAngles.z, 0);
  EXPECT_LT(faller.transform.localPosition.y, 0);
  EXPECT_LT(free->velocity().y, 0);
}

TEST_F(PhysicsTest, RotationPerStepIsCappedAtNinetyDegrees) {
  // Box2D turns a body at most 90 degrees a step: 4500 degrees per second at 0.02 s.
  ASSERT_FLOAT_EQ(b2_maxRotation, 0.5f * b2_pi);
  Rigidbody2D& rb = Spinner("Spinner", 1, 0);
  // 9000 degrees per second would be 180 degrees in one step, twice the limit, so the speed comes
  // back as 90 / 0.02 = 4500 with its sign kept.
  rb.SetAngularVelocity(-9000);
  Step();
  EXPECT_NEAR(rb.angularVelocity(), -90 / kStep, 0.01f);
  // 4000 * 0.02 is 80 degrees a step, just under the limit.
  rb.SetAngularVelocity(4000);  // the game's top speed passes untouched
  Step();
  EXPECT_NEAR(rb.angularVelocity(), 4000, 0.01f);
}

TEST_F(PhysicsTest, InertiaComesFromTheCollidersWhateverTheirOrderUnlessSet) {
  // A 2 x 1 box of mass 3 about its centre: m (w^2 + h^2) / 12.
  for (bool colliderFirst : {true, false}) {
    GameObject& o = MakeObject(colliderFirst ? "ColliderFirst" : "BodyFirst");
    BoxCollider2D* box = colliderFirst ? o.AddComponent<BoxCollider2D>() : nullptr;
    auto* rb = o.AddComponent<Rigidbody2D>();
    if (!box) box = o.AddComponent<BoxCollider2D>();
    // Size and mass change after both components exist, so the inertia must follow later changes
    // and not only what was there at creation.
    box->SetSize({2, 1});
    rb->SetMass(3);
    // 3 * (2 * 2 + 1 * 1) / 12 = 1.25.
    EXPECT_NEAR(rb->inertia(), 1.25f, 1e-5f) << o.name;
    EXPECT_EQ(box->attachedRigidbody(), rb);
    rb->SetInertia(0.4f);
    EXPECT_FLOAT_EQ(rb->inertia(), 0.4f);
    // Zero is not taken as an inertia; it drops the set value and brings back the one computed
    // from the collider.
    rb->SetInertia(0);
    EXPECT_NEAR(rb->inertia(), 1.25f, 1e-5f);
  }
  // Without a collider the body turns like a 1 x 1 box of its mass.
  GameObject& bare = MakeObject("Bare");
  auto* rb = bare.AddComponent<Rigidbody2D>();
  rb->SetMass(6);
  // 6 * (1 + 1) / 12 = 1.
  EXPECT_NEAR(rb->inertia(), 1.f, 1e-5f);
}

TEST_F(PhysicsTest, FrozenPositionTurnsInPlaceWhileAFreeBodyFalls) {
  Rigidbody2D& frozen = Spinner("Spinner", 1, 0);
  frozen.gameObject()->transform.localPosition = {1, 2, 5};
  // The offset puts the box's centre away from the object's origin. A body turning about that
  // centre would carry the origin around with it, which the position check below would catch.
  frozen.gameObject()->AddComponent<BoxCollider2D>()->SetOffset({0.5f, 0});
  frozen.SetAngularVelocity(200);
  GameObject& faller = MakeObject("Faller");
  faller.AddComponent<Rigidbody2D>();
  frozen.AddForce({50, 50});
  Step(25);
  EXPECT_EQ(frozen.gameObject()->transform.localPosition, (Vec3{1, 2, 5}));
  // 200 degrees per second for half a second is 100 degrees.
  EXPECT_NEAR(frozen.rotation(), 200 * 25 * kStep, 1e-2f);
  // Half a second of free fall: v = g t, y = -g t^2 / 2 (semi-implicit Euler adds one step).
  EXPECT_NEAR(faller.transform.localPosition.y, -9.81f * 0.5f * 0.5f / 2, 0.06f);
}

TEST_F(PhysicsTest, MovingTheTransformMovesTheBody) {
  Rigidbody2D& rb = Spinner("Spinner", 1, 0);
  GameObject& o = *rb.gameObject();
  // Only the transform is written and the body is not told, so the step has to take the pose over
  // from the object. The body is frozen, so its own motion cannot produce these values.
  o.transform.localPosition = {3, -1, 0};
  o.transform.localEulerAngles.z = 30;
  Step();
  EXPECT_FLOAT_EQ(rb.position().x, 3);
  EXPECT_FLOAT_EQ(rb.position().y, -1);
  EXPECT_NEAR(rb.rotation(), 30, 1e-4f);
  EXPECT_NEAR(o.transform.localEulerAngles.z, 30, 1e-4f);
}

TEST_F(PhysicsTest, OverlapPointFindsTheBoxAndNothingOutside) {
  // Covers x from 1 to 3 and y from 0.5 to 1.5; the probes sit 0.01 to either side of its edges.
  BoxCollider2D& wide = Box("Wide", {2, 1}, {2, 1});
  BoxCollider2D& turned = Box("Turned", {-3, 0}, {2, 1});
  turned.gameObject()->transform.localEulerAngles.z = 90;  // now 1 wide, 2 tall
  BoxCollider2D& shifted = Box("Shifted", {0, -4}, {1, 1});
  shifted.SetOffset({1, 0});
  // The scale multiplies the offset as well as the size. Unscaled, the offset would put the box
  // around (1, -4), and the probe at (0.9, -4) would hit it.
  shifted.gameObject()->transform.localScale = {2, 2, 1};  // 2 x 2 around (2, -4)
  struct Case {
    Vec2 point;
    BoxCollider2D* expected;
  } cases[] = {
      {{2, 1}, &wide},          {{2.99f, 1.49f}, &wide},   {{3.01f, 1}, nullptr},   {{2, 1.51f}, nullptr},
      {{-3, 0.95f}, &turned},   {{-3.6f, 0}, nullptr},     {{-2.55f, -0.95f}, &turned}, {{-2.45f, 0}, nullptr},
      {{2, -4}, &shifted},      {{2.95f, -3.05f}, &shifted}, {{0.9f, -4}, nullptr},  {{0, 0}, nullptr},
  };
  // No step runs before these queries, so OverlapPoint must itself see the transforms as they were
  // just written.
  for (const Case& c : cases)
    EXPECT_EQ(Physics2D::OverlapPoint(c.point), c.expected) << c.point.x << ", " << c.point.y;
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectsOnOffMovedAndDestroyed) {
  BoxCollider2D& box = Box("Button", {0, 0}, {1, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &box);
  box.gameObject()->transform.localPosition = {5, 0, 0};  // moved by game code, no step yet
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), &box);
  // Switching the object off hides its collider from queries, and switching it on again restores
  // the same collider at the same place.
  engine().SetActive(*box.gameObject(), false);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
  engine().SetActive(*box.gameObject(), true);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), &box);

  // A body that goes away leaves its collider on a still body of its own.
  auto* rb = box.gameObject()->AddComponent<Rigidbody2D>();
  EXPECT_EQ(box.attachedRigidbody(), rb);
  engine().Destroy(rb);
  Frames(1);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), &box);

  // The box must not be used once its object is destroyed, so the last query is compared with
  // nullptr alone.
  Destroy(box.gameObject());
  Frames(1);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
}

TEST_F(PhysicsTest, TheOlderOfTwoOverlappingCollidersWins) {
  BoxCollider2D& first = Box("First", {0, 0}, {2, 2});
  Box("Second", {0.5f, 0}, {2, 2});
  // The point lies in both boxes and is the very centre of the second, so a rule that picked the
  // nearest centre would fail here.
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}), &first);
}

TEST_F(PhysicsTest, SettingsLoadFromSceneDataAndBadValuesFallBack) {
  GameObject* o = SceneLoader::InstantiateJson(
      {{"name", "Spinner"},
       {"components",
        {{{"type", "Rigidbody2D"}, {"mass", 2}, {"inertia", 0.5}, {"angularDrag", 1.5}, {"gravityScale", 0},
          {"bodyType", "Kinematic"}, {"freezePosition", true}},
         {{"type", "BoxCollider2D"}, {"size", {2, 3}}, {"offset", {0.5, 0}}, {"isTrigger", true}}}}},
      nullptr, "test");
  auto* rb = o->GetComponent<Rigidbody2D>();
  auto* box = o->GetComponent<BoxCollider2D>();
  // Stops the test here if either component is absent, since the lines below dereference both.
  ASSERT_TRUE(rb && box);
  EXPECT_FLOAT_EQ(rb->mass(), 2);
  EXPECT_FLOAT_EQ(rb->angularDrag(), 1.5f);
  EXPECT_FLOAT_EQ(rb->gravityScale(), 0);
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_TRUE(rb->freezePosition());
  EXPECT_EQ(box->size(), (Vec2{2, 3}));
  EXPECT_TRUE(box->isTrigger());
  // The box spans x from -0.5 to 1.5 and y from -1.5 to 1.5. Without the offset its right edge
  // would be at 1 and the point would miss; the hit also shows that triggers are found.
  EXPECT_EQ(Physics2D::OverlapPoint({1.4f, 1.4f}), box);

  GameObject* bad = SceneLoader::InstantiateJson(
      {{"name", "Bad"}, {"components", {{{"type", "Rigidbody2D"}, {"mass", -1}, {"bodyType", "Floating"}}}}}, nullptr,
      "test");
  auto* fallback = bad->GetComponent<Rigidbody2D>();
  // The log has to name the body type fallen back to and the field that was refused.
  EXPECT_TRUE(Logged("Dynamic"));
  EXPECT_TRUE(Logged("mass"));
  EXPECT_EQ(fallback->bodyType(), RigidbodyType2D::Dynamic);
  // Only a positive mass is required; the exact fallback value is left open.
  EXPECT_GT(fallback->mass(), 0);
}

TEST_F(PhysicsTest, ShutdownWithLiveBodiesFreesTheWorldCleanly) {
  Spinner("Spinner", 1, 0).gameObject()->AddComponent<BoxCollider2D>();
  GameObject& kept = MakeObject("Kept");
  kept.AddComponent<Rigidbody2D>();
  kept.AddComponent<BoxCollider2D>();
  // One object is ordinary and one is marked to outlive scene changes, so the shutdown has to deal
  // with both kinds while their bodies are live.
  DontDestroyOnLoad(&kept);
  Step(3);
  Engine::Shutdown();
  // A fresh engine starts with an empty world.
  EXPECT_EQ(Physics()->world().GetBodyCount(), 0);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

}  // namespace
