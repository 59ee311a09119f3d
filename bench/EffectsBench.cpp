// Frame cost of the effects: particle effects held at their particle ceiling
// by steady emission, and many audio sources advancing.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/ParticleSystem.h"

namespace {

void BM_ParticleEffectsFrame(benchmark::State& state) {
  Log::SetStderr(false);
  // The benchmark library may call this function several times while it settles the iteration
  // count, so each call builds its scene anew.
  Engine::Shutdown();
  Scene* scene = Engine::Get().CreateEmptyScene("Effects");
  const int effects = static_cast<int>(state.range(0));
  for (int i = 0; i < effects; ++i) {
    auto* e = scene->CreateRoot("Sparks" + std::to_string(i))->AddComponent<ParticleSystem>();
    e->maxParticles = 1000;
    // 1,000 births a second, each living one second, keep about 1,000 alive, which just meets
    // maxParticles; a lower rate or lifetime would leave the effect below it.
    e->emissionRate = 1000;
    e->startLifetime = 1;
    e->gravity = 9.8f;
    e->fadeToEndColor = true;
  }
  // 90 frames are 1.5 seconds, longer than the one-second lifetime, so particles are already
  // expiring as others are born when timing starts.
  for (int i = 0; i < 90; ++i) Engine::Get().Frame(1.0f / 60);  // fill up to the ceiling
  for (auto _ : state) Engine::Get().Frame(1.0f / 60);
  // Worked out from the ceiling, not counted: Arg(10) reports 10,000.
  state.counters["particles"] = effects * 1000.0;
  Engine::Shutdown();
}
BENCHMARK(BM_ParticleEffectsFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_AudioSourcesFrame(benchmark::State& state) {
  Log::SetStderr(false);
  Engine::Shutdown();
  Scene* scene = Engine::Get().CreateEmptyScene("Sounds");
  PcmClip pcm;
  pcm.samples.assign(44100 * 2, 0);
  AudioClipRef clip = AudioClip::FromPcm("silence", pcm);
  for (int i = 0; i < 100; ++i) {
    auto* s = scene->CreateRoot("Speaker" + std::to_string(i))->AddComponent<AudioSource>();
    s->clip = clip;
    // Looping keeps the sources from running out of samples, however many frames are timed.
    s->loop = true;
    s->Play();
  }
  for (auto _ : state) Engine::Get().Frame(1.0f / 60);
  Engine::Shutdown();
}
BENCHMARK(BM_AudioSourcesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
