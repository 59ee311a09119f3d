#include "platform/desktop/DesktopFrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/LargeAllocations.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/desktop/AudioDevice.h"
#include "platform/desktop/DeviceAudioOutput.h"
#include "platform/desktop/EventTranslator.h"
#include "platform/desktop/FramePacer.h"
#include "platform/desktop/Window.h"
#include "platform/net/CurlLibrary.h"
#include "platform/core/Screen.h"
#include "platform/render/ArtPreparer.h"
#include "platform/render/ArtRasteriser.h"
#include "platform/render/SceneRenderer.h"

namespace {
using Clock = std::chrono::steady_clock;
// A long stall (a dragged window, a debugger) must not become one huge step.
constexpr float kMaxFrameSeconds = 0.1f;
// SVG drawing off the main thread. The boot screen's background alone is
// 150 ms of drawing; in eight bands on eight threads it is ready about when
// the window is. Later scenes' art is mostly drawn ahead, and fewer threads
// then keep the memory of a scene change lower.
int BootRasterThreads() { return int(std::clamp(std::thread::hardware_concurrency(), 2u, 8u)) - 1; }
int RasterThreads() { return int(std::clamp(std::thread::hardware_concurrency(), 2u, 4u)) - 1; }
// The longest a picture's upload ahead takes (a screen-sized background,
// read and mapped for software drawing): only a frame with this much of
// its time left does one, so it is never late for it.
constexpr std::chrono::milliseconds kUploadAheadRoom{10};

// X reads and parses the locale's compose table (thousands of lines, about
// 15 ms of every start) when SDL opens its input method. The game takes no
// typed text, so it is given an empty table. The setting is taken back at
// once: programs the game opens (the browser) keep their compose keys. Only
// the art threads run meanwhile, and they read no environment.
int InitVideoWithoutComposeTable() {
  const bool given = std::getenv("XCOMPOSEFILE") != nullptr;  // the player's own choice stands
  if (!given) setenv("XCOMPOSEFILE", "/dev/null", 0);
  const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (!given) unsetenv("XCOMPOSEFILE");
  return result;
}
}  // namespace

namespace {
// Writes the window's frame down at the engine's drawing moment: after the
// frame's updates and animation, before a scene loaded at its end is there.
class FrameRecorder : public EngineSystem {
 public:
  SceneRenderer* renderer = nullptr;
  void Draw() override {
    if (renderer) renderer->RecordNow();
  }
};
}  // namespace

struct DesktopFrontEnd::Parts {
  bool videoReady = false;
  Window window;
  EventTranslator events;
  ArtRasteriser rasteriser{BootRasterThreads()};  // outlives the renderer's texture cache
  ArtPreparer preparer{rasteriser};
  bool artStarted = false;
  bool booted = false;  // the first scene has given way to the next
  std::unique_ptr<SceneRenderer> renderer;
  FrameRecorder recorder;
  bool recording = false;
  AudioDevice audio;
  DeviceAudioOutput audioOutput{audio};
  bool audioAttached = false;
  Clock::time_point lastFrame = Clock::now();
  Clock::time_point frameStart = Clock::now();  // when the pacer let this frame begin
  FramePacer pacer;
  double refreshInterval = 1.0 / 60;
  std::thread webLibrary;

  ~Parts() {
    if (webLibrary.joinable()) webLibrary.join();
  }

  // The web library and the thirty-odd libraries it pulls in are opened on a
  // worker while the boot screen shows. Opened by the menu's first transfer
  // instead, the loader's lock held for those ten milliseconds stalled every
  // thread the menu's first frames start, and so the menu's arrival.
  void OpenWebLibraryAhead() {
    if (webLibrary.joinable()) return;
    try {
      webLibrary = std::thread([] {
        std::string why;
        CurlLibrary::Get(why);  // a failure is kept and reported by the first transfer
      });
    } catch (const std::system_error& e) {
      Log::Warning(std::string("the web library opens with the first transfer: no thread (") + e.what() + ")");
    }
  }

  // The layout follows the window's drawable size, whatever changed it.
  void SizeChanged() {
    events.mapping = window.RefreshSize();
    refreshInterval = window.RefreshInterval();
    renderer->Invalidate();  // a new surface, or a back buffer of another size
  }

  // Once the boot screen has given way: fewer art threads, and the heaps
  // give back what the others left.
  void EaseOffAfterBoot() {
    if (booted || preparer.planned().empty() || preparer.planned().front() == SceneList::NameAt(0)) return;
    booted = true;
    rasteriser.LimitThreads(RasterThreads());
    // On a thread of its own: a picture awaited meanwhile waits for the
    // rasteriser's tasks, and this one is not a plan.
    try {
      std::thread([] { LargeAllocations::ReturnFreeMemory(); }).detach();
    } catch (const std::system_error& e) {
      Log::Warning(std::string("the heaps keep their free memory: no thread (") + e.what() + ")");
    }
  }
};

DesktopFrontEnd::DesktopFrontEnd() : parts_(std::make_unique<Parts>()) {}

DesktopFrontEnd::~DesktopFrontEnd() {
  // The audio system outlives this front end: it must stop calling our device first.
  if (parts_->audioAttached)
    if (auto* audio = Engine::Get().GetSystem<AudioSystem>()) audio->SetOutput(nullptr);
  if (parts_->recording) Engine::Get().RemoveSystem(&parts_->recorder);
  parts_->renderer.reset();
  const bool video = parts_->videoReady;
  parts_.reset();  // the window and the device go before SDL itself
  if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopFrontEnd::PrepareArt(const LaunchOptions& options) {
  if (parts_->artStarted) return;
  parts_->artStarted = true;
  parts_->preparer.Start({float(options.width), float(options.height)});
}

bool DesktopFrontEnd::Open(const LaunchOptions& options) {
  if (InitVideoWithoutComposeTable() != 0) {
    Log::Error(std::string("no display to open a window on: ") + SDL_GetError());
    return false;
  }
  parts_->videoReady = true;
  PrepareArt(options);
  const auto choice = ParseRendererChoice(options.renderer);
  if (!choice) Log::Warning("unknown renderer \"" + options.renderer + "\" (auto, gpu or software): choosing automatically");
  if (!parts_->window.Open("Spinner", options.width, options.height, choice.value_or(RendererChoice::Auto)))
    return false;
  parts_->events.mapping = parts_->window.RefreshSize();
  parts_->renderer = std::make_unique<SceneRenderer>(parts_->window.renderer());
  parts_->renderer->textures().UseRasteriser(&parts_->rasteriser);
  parts_->recorder.renderer = parts_->renderer.get();
  Engine::Get().AddSystem(&parts_->recorder);
  parts_->recording = true;
  parts_->refreshInterval = parts_->window.RefreshInterval();
  if (parts_->audio.Open()) {
    // The music takes a few hundred milliseconds to make: done while the boot screen shows.
    AudioClip::PrepareInBackground();
    if (auto* audio = Engine::Get().GetSystem<AudioSystem>()) {
      audio->SetOutput(&parts_->audioOutput);
      parts_->audioAttached = true;
    }
  }
  parts_->lastFrame = parts_->frameStart = Clock::now();
  parts_->pacer.Start(parts_->lastFrame);
  return true;
}

void DesktopFrontEnd::Attach(FrameLoopConfig& loop) {
  loop.realTime = true;
  loop.beginFrame = [this] { return BeginFrame(); };
  loop.endFrame = [this] { EndFrame(); };
}

float DesktopFrontEnd::BeginFrame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (parts_->events.Handle(event)) {
      case WindowRequest::ToggleFullscreen:
        parts_->window.ToggleFullscreen();
        parts_->SizeChanged();
        break;
      case WindowRequest::SizeChanged: parts_->SizeChanged(); break;
      case WindowRequest::Repaint: parts_->renderer->Invalidate(); break;
      case WindowRequest::None: break;
    }
  }
  if (parts_->window.FollowFullscreenSwitch()) parts_->SizeChanged();
  // Without vsync a frame's time is its place in the pacer's schedule: exactly
  // one refresh when on time, the real gap after a late frame. Waking from sleep is a
  // little late by a varying amount, which would only add jitter to motion
  // and make timers in game time end a frame late now and then.
  const auto now = parts_->window.vsync() ? Clock::now() : parts_->frameStart;
  const float dt = std::chrono::duration<float>(now - parts_->lastFrame).count();
  parts_->lastFrame = now;
  return std::clamp(dt, 0.f, kMaxFrameSeconds);
}

void DesktopFrontEnd::EndFrame() {
  parts_->preparer.Frame({float(Screen::width), float(Screen::height)});
  parts_->EaseOffAfterBoot();
  Window& window = parts_->window;
  // A frame that looks like the last is neither drawn nor presented.
  const auto target = window.keepsPixels() ? SceneRenderer::Target::KeepsPixels : SceneRenderer::Target::LosesPixels;
  // In software the drawing goes straight into the window's pixels.
  SDL_Surface* pixels = window.keepsPixels() ? SDL_GetWindowSurface(window.sdlWindow()) : nullptr;
  const auto& changed = parts_->renderer->Repaint(target, pixels);
  if (!changed.empty()) window.Present(changed);
  parts_->OpenWebLibraryAhead();  // after the first frame, which it must not hold up
  parts_->frameStart = parts_->pacer.Next(Clock::now(), parts_->refreshInterval, window.vsync());
  if (parts_->frameStart - Clock::now() > kUploadAheadRoom)
    parts_->renderer->UploadAhead(parts_->preparer.UploadsAhead());
  std::this_thread::sleep_until(parts_->frameStart);
}
