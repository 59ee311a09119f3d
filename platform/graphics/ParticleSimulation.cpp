/*
 * Keeps a handle to each effect that joins, steps the enabled ones in Animate and lists them for
 * drawing in Effects.
 */
#include "platform/graphics/ParticleSimulation.h"

#include "platform/graphics/ParticleSystem.h"

SPINNER_ENGINE_SYSTEM(ParticleSimulation, 35)

void ParticleSimulation::Add(ParticleSystem& effect) { effects_.emplace_back(&effect); }

void ParticleSimulation::Animate(float dt, float unscaledDt) {
  // Handles of destroyed effects read as empty and are dropped here, before stepping.
  std::erase_if(effects_, [](const Handle<ParticleSystem>& h) { return !h; });
  for (auto& h : effects_)
    if (ParticleSystem* e = h.Get(); e && e->isActiveAndEnabled()) e->Simulate(e->useUnscaledTime ? unscaledDt : dt);
}

// Switched-off effects are left out, though they stay registered.
std::vector<ParticleSystem*> ParticleSimulation::Effects() const {
  std::vector<ParticleSystem*> out;
  for (auto& h : effects_)
    if (ParticleSystem* e = h.Get(); e && e->isActiveAndEnabled()) out.push_back(e);
  return out;
}
