// Frame cost of the bare engine: an empty scene, and 1,000 objects each with
// an updating component and a running routine; and the program's start to
// its first frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace {

class Busy : public Component {
  SPINNER_COMPONENT(Busy)
 public:
  int n = 0;
  void Update() override { ++n; }
  Routine Loop() {
    for (;;) co_await NextFrame{};
  }
};
SPINNER_REGISTER_COMPONENT(Busy)
void Busy::Reflect(TypeBuilder<Busy>& t) { t.Routine("Loop", &Busy::Loop); }

void BM_EmptySceneFrame(benchmark::State& state) {
  Log::SetStderr(false);
  Engine::Shutdown();
  Engine::Get().CreateEmptyScene("Empty");
  for (auto _ : state) Engine::Get().Frame(1.0f / 60);
  Engine::Shutdown();
}
BENCHMARK(BM_EmptySceneFrame);

void BM_ThousandObjectsFrame(benchmark::State& state) {
  Log::SetStderr(false);
  Engine::Shutdown();
  Scene* scene = Engine::Get().CreateEmptyScene("Busy");
  for (int i = 0; i < 1000; ++i) {
    auto* b = scene->CreateRoot("O" + std::to_string(i))->AddComponent<Busy>();
    b->StartCoroutine("Loop");
  }
  Engine::Get().Frame(1.0f / 60);
  for (auto _ : state) Engine::Get().Frame(1.0f / 60);
  Engine::Shutdown();
}
BENCHMARK(BM_ThousandObjectsFrame)->Unit(benchmark::kMicrosecond);

// The whole program: start, first scene, one frame, quit.
void BM_ProgramStartToFirstFrame(benchmark::State& state) {
  std::string cmd = std::string(SPINNER_BINARY_FOR_BENCH) +
                    " --headless --data-dir /tmp/spinner-bench-start --script /dev/stdin"
                    " >/dev/null 2>&1 <<< 'frames 1'";
  std::string shell = "bash -c \"" + cmd + "\"";
  for (auto _ : state) {
    if (std::system(shell.c_str()) != 0) state.SkipWithError("the program failed");
  }
}
BENCHMARK(BM_ProgramStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
