#include "platform/desktop/DesktopFrontEnd.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "platform/core/LargeAllocations.h"
#include "platform/core/Log.h"
#include "platform/desktop/FullscreenKeys.h"
#include "platform/desktop/UrlLauncher.h"
#include "platform/device/Application.h"
#include "platform/frontend/Window.h"
#include "platform/net/CurlLibrary.h"

namespace {
// SVG drawing off the main thread. The boot screen's background alone is
// 150 ms of drawing; in eight bands on eight threads it is ready about when
// the window is. Later scenes' art is mostly drawn ahead, and fewer threads
// then keep the memory of a scene change lower.
int BootRasterThreads() { return int(std::clamp(std::thread::hardware_concurrency(), 2u, 8u)) - 1; }
int RasterThreads() { return int(std::clamp(std::thread::hardware_concurrency(), 2u, 4u)) - 1; }

WindowFrontEnd::Settings DesktopSettings() {
  WindowFrontEnd::Settings settings;
  settings.bootArtThreads = BootRasterThreads();
  settings.artThreads = RasterThreads();
  settings.soundAhead = true;
  return settings;
}

// The threads of this process; 0 when it cannot be told.
int ThreadCount() {
  std::error_code error;
  int count = 0;
  for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end; it.increment(error))
    ++count;
  return error ? 0 : count;
}

// X reads and parses the locale's compose table (thousands of lines, about
// 15 ms of every start) when SDL opens its input method. The game takes no
// typed text, so it is given an empty table. The setting is taken back at
// once: programs the game opens (the browser) keep their compose keys. The
// environment is no place to write while another thread may read it, so
// with other threads about the table is read as usual.
int InitVideoWithoutComposeTable() {
  const bool given = std::getenv("XCOMPOSEFILE") != nullptr;  // the player's own choice stands
  const bool alone = ThreadCount() == 1;
  if (!given && !alone) Log::Info("the compose table is read: other threads already run");
  const bool change = !given && alone;
  if (change) setenv("XCOMPOSEFILE", "/dev/null", 0);
  const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (change) unsetenv("XCOMPOSEFILE");
  return result;
}
}  // namespace

struct DesktopFrontEnd::Parts {
  FullscreenSwitch fullscreen;
  std::thread webLibrary;
  bool webLibraryTried = false;  // once: a machine out of threads is told so once

  ~Parts() {
    if (webLibrary.joinable()) webLibrary.join();
  }
};

DesktopFrontEnd::DesktopFrontEnd() : WindowFrontEnd(DesktopSettings()), parts_(std::make_unique<Parts>()) {
  StartVideo();
}

DesktopFrontEnd::~DesktopFrontEnd() = default;

int DesktopFrontEnd::Run(FrameLoopConfig config, ScriptRunner* runner) {
  Attach(config);
  FrameLoop loop(std::move(config), runner);
  while (loop.Step()) std::this_thread::sleep_until(nextFrame());
  return loop.status();
}

int DesktopFrontEnd::InitVideo() { return InitVideoWithoutComposeTable(); }

void DesktopFrontEnd::OwnEvent(const SDL_Event& event) {
  if (!IsFullscreenKey(event)) return;
  parts_->fullscreen.Toggle(window().sdlWindow());
  SizeChanged();
}

void DesktopFrontEnd::AfterEvents() {
  if (parts_->fullscreen.Follow(window().sdlWindow())) SizeChanged();
  // An opener that started but could not open its address says so only when it ends.
  for (const std::string& url : UrlLauncher::TakeFailures()) Application::ReportOpenFailed(url);
}

// The web library and the thirty-odd libraries it pulls in are opened on a
// worker while the boot screen shows, after the first frame, which it must
// not hold up. Opened by the menu's first transfer instead, the loader's lock
// held for those ten milliseconds stalled every thread the menu's first
// frames start, and so the menu's arrival.
void DesktopFrontEnd::AfterFrame() {
  if (parts_->webLibraryTried) return;
  parts_->webLibraryTried = true;
  try {
    parts_->webLibrary = std::thread([] {
      std::string why;
      CurlLibrary::Get(why);  // a failure is kept and reported by the first transfer
    });
  } catch (const std::system_error& e) {
    Log::Warning(std::string("the web library opens with the first transfer: no thread (") + e.what() + ")");
  }
}

// The heaps give back what the boot screen's art threads left. On a thread
// of its own: a picture awaited meanwhile waits for the rasteriser's tasks,
// and this one is not a plan.
void DesktopFrontEnd::AfterBoot() {
  try {
    std::thread([] { LargeAllocations::ReturnFreeMemory(); }).detach();
  } catch (const std::system_error& e) {
    Log::Warning(std::string("the heaps keep their free memory: no thread (") + e.what() + ")");
  }
}
