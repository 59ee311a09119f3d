// The interface's per-frame cost: layout of every rectangle, the pointer's hit
// test, control states, on a canvas of 500 buttons (each with a label) laid
// out by a grid; and the hit test alone.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Text.h"

namespace {

// 25 columns x 20 rows of 40 x 30 buttons on a 1080 x 1920 reference canvas.
void BuildCanvas(int controls, bool labels) {
  Scene* scene = Engine::Get().CreateEmptyScene("Bench");
  GameObject* canvas = scene->CreateRoot("Canvas");
  canvas->rect.emplace();
  canvas->AddComponent<Canvas>();
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 1;
  GameObject* panel = canvas->AddChild("Panel");
  panel->rect.emplace();
  // Anchors in opposite corners and no extra size stretch the panel over the whole canvas; the
  // labels below fill their buttons in the same way.
  panel->rect->anchorMin = {0, 0};
  panel->rect->anchorMax = {1, 1};
  panel->rect->sizeDelta = {0, 0};
  auto* grid = panel->AddComponent<GridLayoutGroup>();
  // With the gaps, 25 columns take 25 * 42 - 2 = 1048 of the 1080 reference width, and 500 buttons
  // make 20 rows, 20 * 32 - 2 = 638 high.
  grid->cellSize = {40, 30};
  grid->spacing = {2, 2};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 25;
  for (int i = 0; i < controls; ++i) {
    GameObject* b = panel->AddChild("Button" + std::to_string(i));
    // No position or size is given, since placing the buttons is the grid's work and part of what
    // is measured.
    b->rect.emplace();
    b->AddComponent<Image>();
    b->AddComponent<Button>();
    if (!labels) continue;
    GameObject* label = b->AddChild("Label");
    label->rect.emplace();
    label->rect->anchorMin = {0, 0};
    label->rect->anchorMax = {1, 1};
    label->rect->sizeDelta = {0, 0};
    label->AddComponent<Text>()->text = "Item";
  }
}

void BM_InterfaceFrame(benchmark::State& state) {
  Log::SetStderr(false);
  BuildCanvas(static_cast<int>(state.range(0)), state.range(1) != 0);
  auto* system = Engine::Get().GetSystem<InterfaceSystem>();
  // The move is queued first and then taken in by BeginFrame. Both happen once, so the pointer
  // rests at one spot through all the timed steps.
  Input::QueuePointerMove(0, {300, 1500});
  Input::BeginFrame();
  for (auto _ : state) {
    system->DispatchInterfaceEvents();
    benchmark::DoNotOptimize(system->tree().nodes().data());
  }
  state.counters["nodes"] = static_cast<double>(system->tree().nodes().size());
  // The benchmark library may call this function several times while it looks for a good iteration
  // count, so each call must leave no scene behind. The node count is read before this, while the
  // system still exists.
  Engine::Shutdown();
}

void BM_HitTest(benchmark::State& state) {
  Log::SetStderr(false);
  BuildCanvas(500, true);
  auto* system = Engine::Get().GetSystem<InterfaceSystem>();
  // Layout is done once here, so the loop times the hit test alone. The tree belongs to the system
  // and must not be used after Shutdown.
  const InterfaceTree& tree = system->Refresh();
  float x = 0;
  for (auto _ : state) {
    // Moves the point along a diagonal so that steps do not repeat one query: x goes 0, 7, 14 up
    // to 1085 and then back to 0, while y falls from 1900 to 815.
    x = x > 1080 ? 0 : x + 7;
    benchmark::DoNotOptimize(tree.HitTest({x, 1900 - x}));
  }
  Engine::Shutdown();
}

}  // namespace

BENCHMARK(BM_InterfaceFrame)->Args({500, 0})->Args({500, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitTest)->Unit(benchmark::kNanosecond);
BENCHMARK_MAIN();
