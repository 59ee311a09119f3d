// The real game's frame costs, headless: the play scene with the spinner held
// at top speed, the main menu left idle, and the scripted ten-minute session
// (bench/session.txt) with its mean and worst frame, told apart for the frames
// that build a scene. Frames are timed one by one around Engine::Frame, saves
// included; nothing is drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/FrameLoop.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/Runtime.h"
#include "platform/core/BuildPlan.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/headless/Script.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/InterfaceSystem.h"
#include "play/RotateSpinner.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;

fs::path DataDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("spinner-gamebench-" + name);
  fs::remove_all(dir);
  return dir;
}

// The process-start state, then the runtime started as the program does it.
void StartGame(const std::string& name) {
  Log::SetStderr(false);
  Engine::Shutdown();
  StaticReset::ResetAll();
  Time::Reset();
  PlayerPrefs::ResetForTests();
  LaunchOptions options;
  options.headless = true;
  options.seed = 1;
  options.dataDir = DataDir(name).string();
  // A closed port on this machine: the promotion downloads fail at once,
  // as they do offline, while the advertising stand-ins keep their fill.
  options.promoUrl = "http://127.0.0.1:1/promo.json";
  Runtime::Start(options);
}

void StopGame() {
  Runtime::Quit();
  Engine::Shutdown();
  StaticReset::ResetAll();
  PlayerPrefs::ResetForTests();
}

void RunSeconds(float seconds) {
  const double end = Time::unscaledTime + seconds - 1e-9;
  while (Time::unscaledTime < end) Engine::Get().Frame(kFrame);
}

void HoldTopSpeed(RotateSpinner& spinner) {
  const float top = spinner.velocityLimit;
  if (spinner.spinnerBody) spinner.spinnerBody->SetAngularVelocity(top);
  if (spinner.shadowBody) spinner.shadowBody->SetAngularVelocity(top);
}

void BM_PlaySceneTopSpeedFrame(benchmark::State& state) {
  StartGame("play");
  RunSeconds(0.1f);
  SceneManager::LoadScene("GamePlay");
  RunSeconds(3);  // arrival, the selection advertisement closing
  RotateSpinner* spinner = RotateSpinner::Instance();
  if (!spinner) {
    state.SkipWithError("no spinner in the play scene");
    StopGame();
    return;
  }
  spinner->startRotate = true;  // as after the first press: points count
  HoldTopSpeed(*spinner);
  RunSeconds(1);
  for (auto _ : state) {
    HoldTopSpeed(*spinner);  // damping would slow it down
    Engine::Get().Frame(kFrame);
  }
  state.counters["omega"] = spinner->spinnerBody ? spinner->spinnerBody->angularVelocity() : 0;
  StopGame();
}
BENCHMARK(BM_PlaySceneTopSpeedFrame)->Unit(benchmark::kMicrosecond);

void BM_MainMenuIdleFrame(benchmark::State& state) {
  StartGame("menu");
  RunSeconds(12);  // boot bar, the menu, its first advertisement come and gone
  if (SceneManager::ActiveSceneName() != "MainScene") {
    state.SkipWithError("the main menu did not come");
    StopGame();
    return;
  }
  for (auto _ : state) Engine::Get().Frame(kFrame);
  if (auto* ui = Engine::Get().GetSystem<InterfaceSystem>()) {
    const auto& nodes = ui->Refresh().nodes();
    state.counters["nodes"] = double(nodes.size());
    state.counters["shown"] = double(std::count_if(nodes.begin(), nodes.end(), [](auto& n) { return n.visible; }));
  }
  StopGame();
}
BENCHMARK(BM_MainMenuIdleFrame)->Unit(benchmark::kMicrosecond);

// The frame that carries out a synchronous load of scene `to` from scene
// `from` (unloading it, building, Awake and OnEnable, the scene-loaded
// listeners), the plans made at start as the game has them.
void BM_SceneLoadFrame(benchmark::State& state, const char* from, const char* to) {
  StartGame("load");
  RunSeconds(3);  // the boot scene, then the main menu
  for (auto _ : state) {
    state.PauseTiming();
    SceneManager::LoadScene(from);
    RunSeconds(0.1f);
    state.ResumeTiming();
    SceneManager::LoadScene(to);
    Engine::Get().Frame(kFrame);
    state.PauseTiming();
    if (SceneManager::ActiveSceneName() != to) state.SkipWithError("the scene did not load");
    RunSeconds(0.1f);  // its first frames: Start, the first layout
    state.ResumeTiming();
  }
  StopGame();
}
BENCHMARK_CAPTURE(BM_SceneLoadFrame, PlayToMenu, "GamePlay", "MainScene")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneLoadFrame, MenuToPlay, "MainScene", "GamePlay")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneLoadFrame, PlayAgain, "GamePlay", "GamePlay")->Unit(benchmark::kMicrosecond);

// The first frame of the run that builds the main menu (after the boot bar):
// the first use of its art, clips and class-wide caches comes on top.
void BM_FirstMainMenuLoadFrame(benchmark::State& state) {
  for (auto _ : state) {
    StartGame("first");
    double micros = 0;
    while (SceneManager::ActiveSceneName() != "MainScene" && Time::unscaledTime < 5) {
      const auto started = Clock::now();
      Engine::Get().Frame(kFrame);
      micros = std::chrono::duration<double, std::micro>(Clock::now() - started).count();
    }
    if (SceneManager::ActiveSceneName() != "MainScene") state.SkipWithError("the main menu did not come");
    StopGame();
    state.SetIterationTime(micros / 1e6);
  }
}
BENCHMARK(BM_FirstMainMenuLoadFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What the start adds before the first frame: every scene's plan made on
// threads side by side, the art and clips they name loaded (wall time).
void BM_PrepareAllScenes(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    StaticReset::ResetAll();  // no plan, no art, no clip loaded yet
    state.ResumeTiming();
    SceneManager::PrepareAll();
  }
  StaticReset::ResetAll();
}
BENCHMARK(BM_PrepareAllScenes)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading, parsing and expanding a scene file into its build plan: the work
// the worker thread does once per scene and run.
void BM_ScenePlan(benchmark::State& state, const char* name) {
  const std::string dir = Paths::ScenesDir();
  for (auto _ : state) benchmark::DoNotOptimize(BuildPlan::SceneFile(dir + "/" + name + ".json", dir));
}
BENCHMARK_CAPTURE(BM_ScenePlan, MainScene, "MainScene")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScenePlan, GamePlay, "GamePlay")->Unit(benchmark::kMicrosecond);

std::optional<std::vector<ScriptCommand>> SessionCommands() {
  std::ifstream in(fs::path(SPINNER_SOURCE_DIR) / "bench" / "session.txt");
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  std::optional<ScriptError> error;
  auto commands = ParseScript(text.str(), error);
  if (error) return std::nullopt;
  return commands;
}

struct FrameTimes {
  std::vector<double> micros;
  std::vector<bool> loads;  // the frame built a new scene
  Clock::time_point started;
  const Scene* scene = nullptr;
};

// The ten-minute session through the program's own frame loop; every frame
// timed from its start to the end of its draw phase. The session is the same
// every run (same script, same seed), so each frame's figure is its fastest
// of the runs: a frame slow in every run is slow by its own work (a save, a
// scene build), one slow in a single run was only put aside by the machine.
void BM_SessionFrames(benchmark::State& state) {
  auto commands = SessionCommands();
  if (!commands) {
    state.SkipWithError("bench/session.txt missing or not a valid script");
    return;
  }
  FrameTimes times;
  std::vector<double> fastest;
  std::vector<bool> loads;
  double total = 0;
  size_t frames = 0;
  for (auto _ : state) {
    StartGame("session");
    times.micros.clear();
    times.loads.clear();
    std::ostringstream out;
    ScriptRunner runner(out, true);
    runner.Add(*commands);
    FrameLoopConfig loop;
    loop.beginFrame = [&times] {
      times.scene = Engine::Get().ActiveScene();
      times.started = Clock::now();
      return kFrame;
    };
    loop.endFrame = [&times] {
      times.micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - times.started).count());
      times.loads.push_back(Engine::Get().ActiveScene() != times.scene);
    };
    if (RunFrameLoop(loop, &runner) != 0) state.SkipWithError("the session script failed");
    StopGame();
    for (double t : times.micros) total += t;
    frames += times.micros.size();
    if (fastest.empty()) {
      fastest = times.micros;
      loads = times.loads;
    }
    const size_t n = std::min(fastest.size(), times.micros.size());
    fastest.resize(n);
    for (size_t i = 0; i < n; ++i) fastest[i] = std::min(fastest[i], times.micros[i]);
  }
  double worstLoad = 0, worstOther = 0;
  for (size_t i = 0; i < fastest.size(); ++i) {
    double& worstOfKind = loads[i] ? worstLoad : worstOther;
    worstOfKind = std::max(worstOfKind, fastest[i]);
  }
  std::vector<double> sorted = fastest;
  std::sort(sorted.begin(), sorted.end());
  state.counters["frames"] = static_cast<double>(sorted.size());
  state.counters["mean_us"] = frames ? total / static_cast<double>(frames) : 0;
  state.counters["p99_us"] = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
  state.counters["worst_us"] = std::max(worstLoad, worstOther);
  state.counters["worst_load_us"] = worstLoad;    // a frame that built a scene
  state.counters["worst_other_us"] = worstOther;  // every other frame, saves included
}
BENCHMARK(BM_SessionFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
