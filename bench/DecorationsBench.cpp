// Frame cost of the decorative helpers: many objects each turning, scrolling
// its texture and playing a flip-book, and the camera fit made again on every
// frame of a window being dragged to a new size.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Screen.h"
#include "platform/core/StaticReset.h"

namespace {

void BM_DecoratedObjectsFrame(benchmark::State& state) {
  Log::SetStderr(false);
  Engine::Shutdown();
  Engine::Get().CreateEmptyScene("Decorations");
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i)
    SceneLoader::InstantiateJson(
        {{"name", "Deco" + std::to_string(i)},
         {"components", {{{"type", "SpriteRenderer"}}, {{"type", "tazo_rotate"}, {"rotate_z", 30}}, {{"type", "tazo_UVScroller"}},
                         {{"type", "AnimateTiledTextureOnTrail"}, {"_newMaterialInstance", true}, {"_framesPerSecond", 30}}}}},
        nullptr, "bench");
  for (auto _ : state) Engine::Get().Frame(1.0f / 60);
  state.counters["objects"] = count;
  Engine::Shutdown();
}
BENCHMARK(BM_DecoratedObjectsFrame)->Arg(10)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_CameraFitWhileResizing(benchmark::State& state) {
  Log::SetStderr(false);
  Engine::Shutdown();
  Engine::Get().CreateEmptyScene("Fit");
  SceneLoader::InstantiateJson({{"name", "Main Camera"}, {"components", {{{"type", "Camera"}}, {{"type", "MultiRez"}}}}}, nullptr, "bench");
  int width = 1000;
  for (auto _ : state) {
    Screen::width = width = width >= 2400 ? 1000 : width + 7;
    Engine::Get().Frame(1.0f / 60);
  }
  StaticReset::ResetAll();  // the screen size back to its start
  Engine::Shutdown();
}
BENCHMARK(BM_CameraFitWhileResizing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
