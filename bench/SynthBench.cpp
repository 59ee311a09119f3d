// Time to synthesise each of the game's clips, and all of them as the game does at start.
#include <benchmark/benchmark.h>

#include "platform/audio/Synth.h"

namespace {

void BM_Make(benchmark::State& state, const std::string& name) {
  for (auto _ : state) {
    PcmClip clip = Synth::Make(name);
    benchmark::DoNotOptimize(clip.samples.data());
  }
}

void BM_MakeAll(benchmark::State& state) {
  const std::vector<std::string> names = Synth::Names();
  for (auto _ : state) {
    for (const std::string& name : names) {
      PcmClip clip = Synth::Make(name);
      benchmark::DoNotOptimize(clip.samples.data());
    }
  }
}

const bool kRegistered = [] {
  for (const std::string& name : Synth::Names())
    benchmark::RegisterBenchmark(("BM_Make/" + name).c_str(), BM_Make, name)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_MakeAll", BM_MakeAll)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
