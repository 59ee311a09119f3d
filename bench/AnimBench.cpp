// Cost of the animation phase: 200 animators each playing a looping pop-up
// style clip (four curves on a child and one event a second), per frame; and
// 200 running tweens per frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace {
constexpr int kCount = 200;
constexpr float kFrame = 1.0f / 60;

// Clips are files; the benchmark keeps its own content folder.
struct ContentFolder {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("spinner-animbench-" + std::to_string(::getpid()));
  ContentFolder() {
    std::filesystem::create_directories(dir / "scenes" / "anims");
    // The event re-plays the state already playing, which leaves it undisturbed:
    // the cost of a real call by name without a component of our own.
    std::ofstream(dir / "scenes" / "anims" / "Pulse.json") << R"({"length": 1, "loop": true, "curves": [
        {"path": "Holder", "property": "scale.x", "keys": [[0, 1], [0.5, 1.2], [1, 1]]},
        {"path": "Holder", "property": "scale.y", "keys": [[0, 1], [0.5, 1.2], [1, 1]]},
        {"path": "Holder", "property": "rotation.z", "keys": [[0, 0], [0.25, 10], [0.75, -10], [1, 0]]},
        {"path": "Holder", "property": "position.y", "keys": [[0, 0], [0.5, 5], [1, 0]]}],
      "events": [{"t": 0.5, "op": "Play", "arg": "Pulse"}]})";
    Paths::SetContentDir(dir.string());
  }
  ~ContentFolder() {
    Paths::SetContentDir("");
    std::filesystem::remove_all(dir);
  }
};

void BuildAnimators(Scene& scene) {
  AnimatorController controller;
  AnimatorState pulse;
  pulse.name = pulse.clipName = "Pulse";
  controller.states.push_back(pulse);
  for (int i = 0; i < kCount; ++i) {
    GameObject* o = scene.CreateRoot("A" + std::to_string(i));
    o->AddChild("Holder");
    o->AddComponent<Animator>()->SetController(controller);
  }
}

void BM_AnimatePhase200Animators(benchmark::State& state) {
  Log::SetStderr(false);
  ContentFolder content;
  Engine::Shutdown();
  BuildAnimators(*Engine::Get().CreateEmptyScene("Bench"));
  auto* system = Engine::Get().GetSystem<AnimationSystem>();
  system->Animate(kFrame, kFrame);
  if (system->runningCount() != size_t(kCount)) state.SkipWithError("animators not running");
  for (auto _ : state) system->Animate(kFrame, kFrame);
  Engine::Shutdown();
}
BENCHMARK(BM_AnimatePhase200Animators)->Unit(benchmark::kMicrosecond);

void BM_Frame200Animators(benchmark::State& state) {
  Log::SetStderr(false);
  ContentFolder content;
  Engine::Shutdown();
  BuildAnimators(*Engine::Get().CreateEmptyScene("Bench"));
  Engine::Get().Frame(kFrame);
  for (auto _ : state) Engine::Get().Frame(kFrame);
  Engine::Shutdown();
}
BENCHMARK(BM_Frame200Animators)->Unit(benchmark::kMicrosecond);

void BM_AnimatePhase200Tweens(benchmark::State& state) {
  Log::SetStderr(false);
  Engine::Shutdown();
  Scene* scene = Engine::Get().CreateEmptyScene("Bench");
  for (int i = 0; i < kCount; ++i) {
    GameObject* o = scene->CreateRoot("T" + std::to_string(i));
    Tween::Rotate(*o, {0, 0, 360}, 2).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::PingPong);
  }
  auto* system = Engine::Get().GetSystem<TweenSystem>();
  for (auto _ : state) system->Animate(kFrame, kFrame);
  Engine::Shutdown();
}
BENCHMARK(BM_AnimatePhase200Tweens)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
