/*
 * Runs one particle effect: Awake seeds its random stream and joins the ParticleSimulation, which
 * then calls Simulate. A step moves particles along with the object, ages them, and emits new ones
 * while emitting_ is set. Play and Stop switch emission, whereas playing_ stays true until the
 * last particle is gone too. Automatic emission goes through Emit, which keeps the count within
 * Capacity.
 */
#include "platform/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/graphics/ParticleSimulation.h"
#include "platform/graphics/SpriteCodec.h"

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Setting("duration", &ParticleSystem::duration)
      .Setting("loop", &ParticleSystem::loop)
      .Setting("playOnAwake", &ParticleSystem::playOnAwake)
      .Setting("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Setting("simulateInWorldSpace", &ParticleSystem::simulateInWorldSpace)
      .Setting("startLifetime", &ParticleSystem::startLifetime)
      .Setting("startSpeed", &ParticleSystem::startSpeed)
      .Setting("startSize", &ParticleSystem::startSize)
      .Setting("startRotation", &ParticleSystem::startRotation)
      .Setting("angularVelocity", &ParticleSystem::angularVelocity)
      .Setting("startColor", &ParticleSystem::startColor)
      .Setting("endColor", &ParticleSystem::endColor)
      .Setting("fadeToEndColor", &ParticleSystem::fadeToEndColor)
      .Setting("gravity", &ParticleSystem::gravity)
      .Setting("emissionRate", &ParticleSystem::emissionRate)
      .Setting("burstCount", &ParticleSystem::burstCount)
      .Setting("spreadAngle", &ParticleSystem::spreadAngle)
      .Setting("shapeRadius", &ParticleSystem::shapeRadius)
      .Setting("maxParticles", &ParticleSystem::maxParticles)
      .Setting("sprite", &ParticleSystem::sprite)
      .Setting("sortingOrder", &ParticleSystem::sortingOrder)
      .Op("Play", &ParticleSystem::Play)
      .Op("Stop", &ParticleSystem::Stop)
      .Op("Clear", &ParticleSystem::Clear)
      .Op("Emit", &ParticleSystem::Emit);
}

SPINNER_REGISTER_COMPONENT(ParticleSystem)

void ParticleSystem::Awake() {
  // Each effect draws from its own stream, seeded by its name, so effects
  // neither disturb the game's random numbers nor differ between runs.
  rng_.seed(static_cast<unsigned>(std::hash<std::string>{}(gameObject()->name)) | 1u);
  if (auto* simulation = Engine::Get().GetSystem<ParticleSimulation>()) simulation->Add(*this);
}

void ParticleSystem::OnEnable() {
  // Starts from the present position, so that particles emitted before the first step are not
  // shifted by a move made while the effect was off.
  lastOrigin_ = gameObject()->WorldPosition().xy();
  if (playOnAwake) Play();
}

// A switched-off effect shows nothing; switched on again it starts afresh.
void ParticleSystem::OnDisable() {
  // Stop comes first because Clear ends playing_ only when emission is already off.
  Stop();
  Clear();
}

void ParticleSystem::Play() {
  // A second call during emission changes nothing. After Stop it begins a new cycle, and particles
  // still living stay.
  if (emitting_) return;
  playing_ = emitting_ = true;
  cycleTime_ = 0;
  emissionDebt_ = 0;
  burstDue_ = true;
}

void ParticleSystem::Stop() {
  emitting_ = false;
  burstDue_ = false;
  // With particles still living, playing_ is left for Simulate to end when the last one dies.
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
  if (!emitting_) playing_ = false;
}

int ParticleSystem::Capacity() const { return std::clamp(maxParticles, 0, kParticleCap); }

void ParticleSystem::Emit(int count) {
  // Room is negative when maxParticles was lowered below the living count; the loop then adds
  // none, as it does for a negative count.
  const int room = Capacity() - particleCount();
  for (int i = 0, n = std::min(count, room); i < n; ++i) particles_.push_back(NewParticle());
}

ParticleSystem::Particle ParticleSystem::NewParticle() {
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  Particle p;
  // Angles run counterclockwise from the x axis, so an unrotated object's up is 90 degrees. A
  // spreadAngle of 30 gives directions from 75 to 105.
  const float up = 90.f + gameObject()->WorldRotationZ();
  const float angle = (up + (unit(rng_) - 0.5f) * spreadAngle) * kDeg2Rad;
  const float speed = startSpeed.Draw(rng_);
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  const float radius = shapeRadius * std::sqrt(unit(rng_));  // even over the disc
  const float where = unit(rng_) * 2 * kPi;
  p.position = gameObject()->WorldPosition().xy() + Vec2{std::cos(where) * radius, std::sin(where) * radius};
  p.size = startSize.Draw(rng_);
  p.rotation = startRotation.Draw(rng_);
  p.angularVelocity = angularVelocity.Draw(rng_);
  p.lifetime = startLifetime.Draw(rng_);
  p.color = startColor;
  return p;
}

void ParticleSystem::Simulate(float dt) {
  // Comes before the check for a frozen step, so a paused effect still moves with its object.
  FollowObject();
  if (dt <= 0) return;  // frozen: a paused game's effects stand still
  // Ageing goes before emission, so particles emitted in this step start at age 0 and are first
  // moved in the next.
  AgeParticles(dt);
  if (emitting_) EmitOverTime(dt);
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::FollowObject() {
  const Vec2 origin = gameObject()->WorldPosition().xy();
  // Positions are in world space, so following the object means adding its movement since the last
  // step to each particle.
  if (!simulateInWorldSpace && !(origin == lastOrigin_))
    for (auto& p : particles_) p.position += origin - lastOrigin_;
  lastOrigin_ = origin;
}

void ParticleSystem::AgeParticles(float dt) {
  // The predicate also adds the step to each age. Survivors have an age below their lifetime,
  // which keeps the colour fraction below 1 and its divisor above 0.
  std::erase_if(particles_, [dt](Particle& p) { return (p.age += dt) >= p.lifetime; });
  for (auto& p : particles_) {
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    if (fadeToEndColor) p.color = Lerp(startColor, endColor, p.age / p.lifetime);
  }
}

void ParticleSystem::EmitOverTime(float dt) {
  if (burstDue_) {
    burstDue_ = false;
    Emit(burstCount);
  }
  const float cycle = std::max(duration, 0.01f);  // a zero-length cycle would loop forever
  // Without looping, only the rest of the cycle counts: at 4.75 of 5 seconds, a step of 0.5 emits
  // for 0.25.
  const float emittingFor = loop ? dt : std::min(dt, cycle - cycleTime_);
  emissionDebt_ += std::max(emissionRate, 0.f) * emittingFor;
  // Whole particles are emitted and the fraction is carried over. At 10 per second and steps of
  // 0.25, the first step owes 2.5, emits 2 and keeps 0.5; the next emits 3.
  const float whole = std::floor(emissionDebt_);
  emissionDebt_ -= whole;
  // The limit keeps the float within int range. Particles that find no room are dropped, not owed.
  Emit(static_cast<int>(std::min(whole, float(kParticleCap))));
  cycleTime_ += dt;
  if (cycleTime_ < cycle) return;
  if (loop) {
    // The overshoot counts towards the next cycle: 5.25 of 5 becomes 0.25. The new cycle's burst
    // follows in the next step, once even if this step spanned several cycles.
    cycleTime_ = std::fmod(cycleTime_, cycle);
    burstDue_ = true;
  } else {
    cycleTime_ = cycle;
    emitting_ = false;
  }
}
