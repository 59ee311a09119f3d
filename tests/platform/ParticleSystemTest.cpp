/*
 * Runs particle effects in the test engine with steps of 0.05 seconds and checks how many
 * particles live, where they go and when an effect ends. MakeEffect sets an effect up on an
 * inactive object and then switches it on, which starts it with its final values. The tests step
 * the engine and compare counts worked out from rate, lifetime and cycle length. The last one
 * builds its effect from scene data and follows it into and out of ParticleSimulation's list.
 */
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/graphics/ParticleSimulation.h"
#include "platform/graphics/ParticleSystem.h"
#include "tests/support/TestEngine.h"

namespace {

class ParticleSystemTest : public TestEngine {
 protected:
  // An effect configured before it comes alive, as scene data would set it.
  ParticleSystem& MakeEffect(const std::function<void(ParticleSystem&)>& configure) {
    GameObject& object = MakeObject("Sparks");
    // The object is inactive while the component is added and configured. Otherwise an effect that
    // plays on awake could start before its values are set.
    engine().SetActive(object, false);
    auto* effect = object.AddComponent<ParticleSystem>();
    configure(*effect);
    engine().SetActive(object, true);
    return *effect;
  }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheEndOfTheirLife) {
  ParticleSystem& e = MakeEffect([](ParticleSystem& p) {
    p.emissionRate = 20;
    p.startLifetime = 0.5f;
  });
  EXPECT_TRUE(e.isPlaying()) << "plays on awake";
  RunFor(2.0f, 0.05f);
  // Alive: those born in the last half second.
  EXPECT_GE(e.particleCount(), 9);
  EXPECT_LE(e.particleCount(), 11);
  for (auto& p : e.particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndPlayingEndsWithTheLastParticle) {
  ParticleSystem& e = MakeEffect([](ParticleSystem& p) {
    p.emissionRate = 20;
    p.startLifetime = 1;
  });
  RunFor(0.5f, 0.05f);
  e.Stop();
  const int alive = e.particleCount();
  ASSERT_GT(alive, 0);
  // The youngest particles were born just before Stop and live one second. After 0.3 seconds some
  // remain; after 1.1 seconds in all none can.
  RunFor(0.3f, 0.05f);
  EXPECT_TRUE(e.isPlaying()) << "its particles still live";
  EXPECT_FALSE(e.isEmitting());
  EXPECT_LE(e.particleCount(), alive);
  RunFor(0.8f, 0.05f);
  EXPECT_EQ(e.particleCount(), 0);
  EXPECT_FALSE(e.isPlaying());
}

TEST_F(ParticleSystemTest, OneCycleEffectBurstsThenEndsByItself) {
  ParticleSystem& e = MakeEffect([](ParticleSystem& p) {
    p.loop = false;
    // The whole burst comes in the first step. The cycle is over after 0.2 seconds, but the effect
    // counts as playing until its particles die at about 0.5.
    p.duration = 0.2f;
    p.emissionRate = 0;
    p.burstCount = 12;
    p.startLifetime = 0.5f;
  });
  Frames(1, 0.05f);
  EXPECT_EQ(e.particleCount(), 12);
  RunFor(0.6f, 0.05f);
  EXPECT_EQ(e.particleCount(), 0);
  EXPECT_FALSE(e.isPlaying());

  e.Play();  // played again, as a pop-up's effect is each time it opens
  Frames(1, 0.05f);
  EXPECT_EQ(e.particleCount(), 12);
}

TEST_F(ParticleSystemTest, LoopingEffectBurstsAtEveryCycle) {
  ParticleSystem& e = MakeEffect([](ParticleSystem& p) {
    p.duration = 0.5f;
    p.emissionRate = 0;
    p.burstCount = 5;
    p.startLifetime = 10;
  });
  // Four bursts of 5 make 20, and with a lifetime of 10 seconds none has died. The next cycle
  // would begin at 2.0, so a further burst in the frame below could come only from Play.
  RunFor(1.6f, 0.05f);  // cycles begin at 0, 0.5, 1.0, 1.5
  EXPECT_EQ(e.particleCount(), 20);
  e.Play();  // already emitting: no new cycle, no extra burst
  Frames(1, 0.05f);
  EXPECT_EQ(e.particleCount(), 20);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesAndUnscaledEffectsGoOn) {
  ParticleSystem& frozen = MakeEffect([](ParticleSystem& p) { p.emissionRate = 20; });
  RunFor(0.5f, 0.05f);
  // A copy of the particles, to compare with the live list after the pause.
  const auto before = frozen.particles();
  ASSERT_FALSE(before.empty());
  GameObject& other = MakeObject("PauseSparks");
  engine().SetActive(other, false);
  auto* unscaled = other.AddComponent<ParticleSystem>();
  unscaled->useUnscaledTime = true;
  unscaled->emissionRate = 20;
  engine().SetActive(other, true);

  Time::timeScale = 0;
  RunFor(0.5f, 0.05f);

  ASSERT_EQ(frozen.particleCount(), static_cast<int>(before.size()));
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(frozen.particles()[i].position, before[i].position);
    EXPECT_EQ(frozen.particles()[i].age, before[i].age);
  }
  // Half a second at 20 per second gives about 10, so more than 5 proves that it kept emitting
  // with room for rounding.
  EXPECT_GT(unscaled->particleCount(), 5);
}

TEST_F(ParticleSystemTest, ParticlesLeaveAlongTheObjectsUpAndFall) {
  struct Case {
    float rotationZ, gravity;
    Vec2 velocityAfterHalfSecond;
  };
  // The speed is 2 along the object's up. Turning by 90 degrees points up towards negative x,
  // giving (-2, 0). A gravity of 4 over half a second takes 2 from the upward speed and leaves 0.
  const Case cases[] = {
      {0, 0, {0, 2}},
      {90, 0, {-2, 0}},
      {0, 4, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotation " << c.rotationZ << " gravity " << c.gravity);
    // Rebuilds the engine so that each case starts without the effect of the one before.
    TearDown();
    SetUp();
    ParticleSystem& e = MakeEffect([&](ParticleSystem& p) {
      p.gameObject()->transform.localEulerAngles.z = c.rotationZ;
      p.emissionRate = 0;
      p.burstCount = 1;
      p.spreadAngle = 0;
      p.startSpeed = 2;
      p.gravity = c.gravity;
    });
    RunFor(0.55f, 0.05f);  // the first step emits, ten more move it
    ASSERT_EQ(e.particleCount(), 1);
    const auto& p = e.particles()[0];
    EXPECT_NEAR(p.velocity.x, c.velocityAfterHalfSecond.x, 1e-4);
    EXPECT_NEAR(p.velocity.y, c.velocityAfterHalfSecond.y, 1e-4);
  }
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheObjectWorldParticlesStay) {
  for (bool world : {false, true}) {
    SCOPED_TRACE(world ? "world space" : "local space");
    TearDown();
    SetUp();
    ParticleSystem& e = MakeEffect([&](ParticleSystem& p) {
      p.emissionRate = 0;
      p.burstCount = 1;
      // Without speed of its own, a particle can change place only by following its object.
      p.startSpeed = 0;
      p.simulateInWorldSpace = world;
    });
    Frames(1, 0.05f);
    e.gameObject()->transform.localPosition = {3, 1, 0};
    Frames(1, 0.05f);
    ASSERT_EQ(e.particleCount(), 1);
    // The particle was born at the origin before the object moved to (3, 1). Both settings report
    // positions in world space, so the local one reads (3, 1) and the other stays at (0, 0).
    EXPECT_EQ(e.particles()[0].position, world ? (Vec2{0, 0}) : (Vec2{3, 1}));
  }
}

TEST_F(ParticleSystemTest, ParticleCountIsBounded) {
  ParticleSystem& few = MakeEffect([](ParticleSystem& p) {
    // Asks for 5000 particles in each step, far above the limit of 50.
    p.emissionRate = 100000;
    p.maxParticles = 50;
  });
  Frames(3, 0.05f);
  EXPECT_EQ(few.particleCount(), 50);

  few.maxParticles = 1 << 30;  // scene data asking for too much gets the ceiling
  // Even with maxParticles at 1073741824 and as many requested, the count stops at kParticleCap.
  few.Emit(1 << 30);
  EXPECT_EQ(few.particleCount(), ParticleSystem::kParticleCap);
}

TEST_F(ParticleSystemTest, SwitchedOffEffectIsClearedAndReplaysWhenSwitchedOn) {
  ParticleSystem& e = MakeEffect([](ParticleSystem& p) { p.emissionRate = 20; });
  RunFor(0.5f, 0.05f);
  // Switching off clears the particles at once, with no frame in between.
  engine().SetActive(*e.gameObject(), false);
  EXPECT_EQ(e.particleCount(), 0);
  EXPECT_FALSE(e.isPlaying());
  engine().SetActive(*e.gameObject(), true);
  EXPECT_TRUE(e.isPlaying());

  // Without playOnAwake, switching the object on again leaves the effect idle.
  e.playOnAwake = false;
  engine().SetActive(*e.gameObject(), false);
  engine().SetActive(*e.gameObject(), true);
  EXPECT_FALSE(e.isPlaying());
}

TEST_F(ParticleSystemTest, SceneDataTakesRangesAndTheSimulationListsLiveEffects) {
  scene();
  // Covers a range, single numbers, a sprite name and one value of the wrong type. The bad
  // lifetime is logged under its component and field name, and the effect is still created and
  // emits.
  nlohmann::json data = nlohmann::json::parse(R"({
    "name": "Coins",
    "components": [{"type": "ParticleSystem", "startSpeed": [1, 3], "startSize": 0.25,
                    "emissionRate": 50, "sprite": "coin", "startLifetime": "long"}]
  })");
  GameObject* object = SceneLoader::InstantiateJson(data, nullptr, "test");
  ASSERT_NE(object, nullptr);
  auto* e = object->GetComponent<ParticleSystem>();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(Logged("ParticleSystem.startLifetime: expected a number or [min, max]"));
  EXPECT_EQ(e->sprite, Sprite::Art("coin"));
  RunFor(0.5f, 0.05f);
  ASSERT_GT(e->particleCount(), 10);
  for (auto& p : e->particles()) {
    // Each particle's speed comes from the range [1, 3]; the small margin covers rounding when it
    // is split into x and y.
    EXPECT_GE(p.velocity.Length(), 1 - 1e-4);
    EXPECT_LE(p.velocity.Length(), 3 + 1e-4);
    EXPECT_FLOAT_EQ(p.size, 0.25f);
  }
  auto effects = engine().GetSystem<ParticleSimulation>()->Effects();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0], e);
  engine().Destroy(object);
  // The list is checked one frame after Destroy, once the removal has gone through.
  Frames(1);
  EXPECT_TRUE(engine().GetSystem<ParticleSimulation>()->Effects().empty());
}

}  // namespace
