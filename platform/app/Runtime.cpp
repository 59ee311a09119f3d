#include "platform/app/Runtime.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Screen.h"
#include "platform/device/Clock.h"
#include "platform/device/HostActivity.h"
#include "platform/net/Http.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

bool quitDone = false;

bool PrepareDataDir() {
  std::error_code ec;
  std::filesystem::create_directories(Paths::DataDir(), ec);
  if (ec) {
    Log::Error("cannot create the data folder " + Paths::DataDir() + ": " + ec.message() +
               "; progress will not be saved");
    return false;
  }
  return true;
}

// The last save, on quit, waits for the disk: nothing may be left on its way at exit.
void SaveStore(const char* why, bool wait = false) {
  const bool saved = wait ? PlayerPrefs::Flush() : PlayerPrefs::Save();
  if (!saved) Log::Warning(std::string("preferences not saved on ") + why);
}

}  // namespace

namespace Runtime {

bool Start(const LaunchOptions& options) {
  quitDone = false;
  LaunchOptions::Current() = options;
  if (!options.dataDir.empty()) Paths::SetDataDir(options.dataDir);
  // Without a folder the game runs on without saving, as it has said.
  if (PrepareDataDir()) Log::OpenFile(Paths::DataDir());
  if (SceneManager::sceneCountInBuildSettings() == 0) {
    Log::Error("cannot start: the scene list " + Paths::ScenesDir() + "/scenes.json names no scene");
    return false;
  }
  PlayerPrefs::Open(Paths::DataDir() + "/prefs.json");
  // The game saves at many moments of play; the flush to disk goes to a
  // background thread so that no frame waits for it.
  PlayerPrefs::SetBackgroundWrites(true);
  // Without --seed every run plays differently, as a game should.
  Random::Seed(options.seed ? *options.seed : std::random_device{}());
  Clock::SetStart(options.now);
  Http::SetOffline(options.offline);
  // On the desktop the host's stand-in is the analytics file; without one
  // analytics is off, which is no fault to report at every event.
  if (!options.analyticsFile.empty())
    HostActivity::Install(MakeFileHostActivity("AnalyticsEvents", options.analyticsFile));
  else
    HostActivity::SetAbsentOnPurpose(true);
  Screen::width = options.width;
  Screen::height = options.height;

  Engine& engine = Engine::Get();
  engine.AddPauseListener([](bool paused) {
    if (paused) SaveStore("pause");
  });
  engine.AddQuitListener([] { SaveStore("quit", true); });
  // Every scene file is read and planned once, here, before the first frame:
  // a few milliseconds at start instead of a long frame at each scene change.
  SceneManager::PrepareAll();
  SceneManager::LoadScene(0);
  return true;
}

void Quit() {
  if (quitDone) return;
  quitDone = true;
  Engine::Get().ApplicationQuit();
  // Here, not in a static destructor: by then the TLS library behind the web
  // client has run its own exit clean-up under any transfer still going.
  Http::Shutdown();
}

}  // namespace Runtime
