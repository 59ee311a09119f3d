// A particle effect: a cycle of `duration` seconds (repeating when `loop`)
// that emits `burstCount` particles at its start and `emissionRate` particles
// per second through it. Each particle leaves the object's position in a random
// direction within `spreadAngle` degrees of the object's up direction, with a
// start lifetime, speed, size, rotation and colour, falls with `gravity`, and
// dies when its lifetime is over. The simulation runs on game time (or
// unscaled time) in the engine's animation phase; the front end draws
// particles().
//
// Particles live in world space. With simulateInWorldSpace off (the default)
// they follow the object as it moves, as if they were its children.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/graphics/FloatRange.h"
#include "platform/graphics/Sprite.h"

class ParticleSystem : public Component {
  SPINNER_COMPONENT(ParticleSystem)
 public:
  struct Particle {
    Vec2 position;  // world units
    Vec2 velocity;  // world units per second
    float size = 1;
    float rotation = 0;         // degrees
    float angularVelocity = 0;  // degrees per second
    Color color;
    float age = 0;
    float lifetime = 1;
  };

  // Hard ceiling of maxParticles, whatever scene data asks for.
  static constexpr int kParticleCap = 10000;

  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  bool simulateInWorldSpace = false;
  FloatRange startLifetime{5};
  FloatRange startSpeed{5};
  FloatRange startSize{1};
  FloatRange startRotation{0};
  FloatRange angularVelocity{0};
  Color startColor;
  Color endColor;
  bool fadeToEndColor = false;  // colour moves from startColor to endColor over each life
  float gravity = 0;            // downward acceleration, world units per second squared
  float emissionRate = 10;      // particles per second
  int burstCount = 0;           // particles at the start of each cycle
  float spreadAngle = 360;      // degrees around the object's up direction
  float shapeRadius = 0;        // particles start anywhere within this circle
  int maxParticles = 1000;
  SpriteRef sprite;             // none: the front end draws a soft dot
  int sortingOrder = 0;         // drawn in front of renderers with a lower order

  // Starts a new cycle, unless one is emitting; resumes nothing else.
  void Play();
  // No more emission; living particles finish their lives.
  void Stop();
  // Removes every living particle.
  void Clear();
  // Emits `count` particles now, playing or not.
  void Emit(int count);

  // True from Play until emission has ended and the last particle has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  float time() const { return cycleTime_; }  // seconds into the current cycle
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // One step of `dt` seconds; the engine's particle simulation calls it.
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void EmitOverTime(float dt);
  void AgeParticles(float dt);
  void FollowObject();
  Particle NewParticle();
  int Capacity() const;

  std::vector<Particle> particles_;
  std::minstd_rand rng_;
  Vec2 lastOrigin_;
  float cycleTime_ = 0;
  float emissionDebt_ = 0;  // fractional particles carried to the next step
  bool burstDue_ = false;
  bool playing_ = false;
  bool emitting_ = false;
};
