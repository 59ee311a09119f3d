// Steps every particle effect once a frame, in the animation phase, on game
// time (or unscaled time for effects that ask for it). Effects join when they
// are created and leave when they are destroyed.
#pragma once
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"

class ParticleSystem;

class ParticleSimulation : public EngineSystem {
 public:
  void Add(ParticleSystem& effect);
  void Animate(float dt, float unscaledDt) override;
  // Every live effect, for the front end to draw.
  std::vector<ParticleSystem*> Effects() const;

 private:
  std::vector<Handle<ParticleSystem>> effects_;
};
