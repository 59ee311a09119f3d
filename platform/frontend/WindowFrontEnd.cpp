#include "platform/frontend/WindowFrontEnd.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Screen.h"
#include "platform/frontend/AudioDevice.h"
#include "platform/frontend/DeviceAudioOutput.h"
#include "platform/frontend/EventTranslator.h"
#include "platform/frontend/FramePacer.h"
#include "platform/frontend/Gamepads.h"
#include "platform/frontend/Window.h"
#include "platform/render/ArtPreparer.h"
#include "platform/render/ArtRasteriser.h"
#include "platform/render/SceneRenderer.h"

namespace {
using Clock = WindowFrontEnd::Clock;
// A long stall (a dragged window, a debugger) must not become one huge step.
constexpr float kMaxFrameSeconds = 0.1f;
// The longest a picture's upload ahead takes (a screen-sized background,
// read and mapped for software drawing): only a frame with this much of
// its time left does one, so it is never late for it.
constexpr std::chrono::milliseconds kUploadAheadRoom{10};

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

struct WindowFrontEnd::Parts {
  Window window;
  EventTranslator events;
  bool gamepadsReady = false;
  Gamepads gamepads;  // after the flag: closed before SDL's game controllers are
  VibrationDevice* vibration = nullptr;  // the one this front end gave the service
  // Made by PrepareArt, so that no worker runs before the front end is ready
  // for it; outlives the renderer's texture cache.
  std::unique_ptr<ArtRasteriser> rasteriser;
  std::unique_ptr<ArtPreparer> preparer;
  bool booted = false;  // the first scene has given way to the next
  std::unique_ptr<SceneRenderer> renderer;
  FrameRecorder recorder;
  bool recording = false;
  AudioDevice audio;
  DeviceAudioOutput audioOutput{audio};
  bool audioAttached = false;
  bool presented = false;  // the last frame was shown
  Clock::time_point lastFrame = Clock::now();
  Clock::time_point frameStart = Clock::now();  // when the pacer lets this frame begin
  FramePacer pacer;
  double refreshInterval = 1.0 / 60;
};

WindowFrontEnd::WindowFrontEnd(Settings settings)
    : settings_(std::move(settings)), parts_(std::make_unique<Parts>()) {}

WindowFrontEnd::~WindowFrontEnd() {
  // The audio system outlives this front end: it must stop calling our device first.
  if (parts_->audioAttached)
    if (auto* audio = Engine::Get().GetSystem<AudioSystem>()) audio->SetOutput(nullptr);
  if (parts_->recording) Engine::Get().RemoveSystem(&parts_->recorder);
  if (parts_->vibration && Vibration::device() == parts_->vibration) Vibration::SetDevice(nullptr);
  const bool gamepads = parts_->gamepadsReady;
  parts_->renderer.reset();
  parts_.reset();  // the window, the pads and the device go before SDL itself
  if (gamepads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowFrontEnd::StartVideo() {
  if (!videoTried_) {
    videoTried_ = true;
    videoReady_ = InitVideo() == 0;
    if (!videoReady_) videoError_ = SDL_GetError();
  }
  return videoReady_;
}

void WindowFrontEnd::PrepareArt(const LaunchOptions& options) {
  if (parts_->preparer) return;
  parts_->rasteriser = settings_.artInFrames ? std::make_unique<ArtRasteriser>(ArtRasteriser::InFrame{})
                                             : std::make_unique<ArtRasteriser>(settings_.bootArtThreads);
  parts_->preparer = std::make_unique<ArtPreparer>(*parts_->rasteriser);
  parts_->preparer->Start({float(options.width), float(options.height)});
}

bool WindowFrontEnd::Open(const LaunchOptions& options) {
  if (!StartVideo()) {
    Log::Error("no display to open a window on: " + videoError_);
    return false;
  }
  PrepareArt(options);
  const auto choice = ParseRendererChoice(options.renderer);
  if (!choice) Log::Warning("unknown renderer \"" + options.renderer + "\" (auto, gpu or software): choosing automatically");
  Parts& p = *parts_;
  if (!p.window.Open(settings_.title.c_str(), options.width, options.height, choice.value_or(RendererChoice::Auto)))
    return false;
  p.events.mapping = p.window.RefreshSize();
  p.renderer = std::make_unique<SceneRenderer>(p.window.renderer());
  p.renderer->textures().UseRasteriser(p.rasteriser.get());
  p.recorder.renderer = p.renderer.get();
  Engine::Get().AddSystem(&p.recorder);
  p.recording = true;
  p.refreshInterval = p.window.RefreshInterval();
  if (p.audio.Open()) {
    // The music takes a few hundred milliseconds to make: done while the boot screen shows.
    if (settings_.soundAhead) AudioClip::PrepareInBackground();
    if (auto* audio = Engine::Get().GetSystem<AudioSystem>()) {
      audio->SetOutput(&p.audioOutput);
      p.audioAttached = true;
    }
  }
  OpenGamepads();
  p.lastFrame = p.frameStart = Clock::now();
  p.pacer.Start(p.lastFrame);
  return true;
}

// Without game controllers the game is played with the keys and the pointer;
// the pads there are at the start arrive as plug-in events.
void WindowFrontEnd::OpenGamepads() {
  Parts& p = *parts_;
  p.gamepadsReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!p.gamepadsReady) Log::Warning(std::string("no gamepads: ") + SDL_GetError());
  p.vibration = Vibrator();
  Vibration::SetDevice(p.vibration);
}

void WindowFrontEnd::Attach(FrameLoopConfig& loop) {
  loop.realTime = true;
  loop.beginFrame = [this] { return BeginFrame(); };
  loop.endFrame = [this] { EndFrame(); };
}

float WindowFrontEnd::BeginFrame() {
  Parts& p = *parts_;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (p.gamepads.Handle(event)) continue;
    switch (SharesEvent(event) ? p.events.Handle(event) : WindowRequest::None) {
      case WindowRequest::SizeChanged: SizeChanged(); break;
      case WindowRequest::Repaint: RedrawAll(); break;
      case WindowRequest::None: break;
    }
    OwnEvent(event);
  }
  AfterEvents();
  // Without vsync a frame's time is its place in the pacer's schedule: exactly
  // one refresh when on time, the real gap after a late frame. Waking from sleep is a
  // little late by a varying amount, which would only add jitter to motion
  // and make timers in game time end a frame late now and then.
  const auto now = p.window.vsync() ? Clock::now() : p.frameStart;
  const float dt = std::chrono::duration<float>(now - p.lastFrame).count();
  p.lastFrame = now;
  return std::clamp(dt, 0.f, kMaxFrameSeconds);
}

void WindowFrontEnd::EndFrame() {
  Parts& p = *parts_;
  p.preparer->Frame({float(Screen::width), float(Screen::height)});
  EaseOffAfterBoot();
  Window& window = p.window;
  // A frame that looks like the last is neither drawn nor presented.
  const auto target = window.keepsPixels() ? SceneRenderer::Target::KeepsPixels : SceneRenderer::Target::LosesPixels;
  // In software the drawing goes straight into the window's pixels.
  SDL_Surface* pixels = window.keepsPixels() ? SDL_GetWindowSurface(window.sdlWindow()) : nullptr;
  const auto& changed = p.renderer->Repaint(target, pixels);
  p.presented = !changed.empty();
  if (p.presented) window.Present(changed);
  AfterFrame();
  p.frameStart = p.pacer.Next(Clock::now(), p.refreshInterval, window.vsync());
  if (p.frameStart - Clock::now() > kUploadAheadRoom) p.renderer->UploadAhead(p.preparer->UploadsAhead());
}

WindowFrontEnd::Clock::time_point WindowFrontEnd::nextFrame() const { return parts_->frameStart; }

Window& WindowFrontEnd::window() { return parts_->window; }

void WindowFrontEnd::RedrawAll() {
  if (parts_->renderer) parts_->renderer->Invalidate();
}

// A piece (a band of a picture, an upload) is begun only while one as long
// as the last still fits: a piece begun just before `until` would carry the
// frame past its slot, and in a browser a frame late by a millisecond waits
// for the display's next refresh.
bool WindowFrontEnd::WorkAhead(Clock::time_point until) {
  Parts& p = *parts_;
  Clock::duration last{};
  for (auto began = Clock::now(); began + last < until; began = Clock::now()) {
    if (!p.rasteriser->DrawOneQueued() && !p.renderer->UploadAhead(p.preparer->UploadsAhead())) return false;
    last = Clock::now() - began;
  }
  return true;
}

bool WindowFrontEnd::booting() const { return !parts_->booted; }

bool WindowFrontEnd::presented() const { return parts_->presented; }

void WindowFrontEnd::SizeChanged() {
  parts_->events.mapping = parts_->window.RefreshSize();
  parts_->refreshInterval = parts_->window.RefreshInterval();
  RedrawAll();  // a new surface, or a back buffer of another size
}

// Once the boot screen has given way: fewer art threads keep the memory of
// a scene change lower.
void WindowFrontEnd::EaseOffAfterBoot() {
  const ArtPreparer& preparer = *parts_->preparer;
  if (parts_->booted || preparer.planned().empty() || preparer.planned().front() == SceneList::NameAt(0)) return;
  parts_->booted = true;
  if (settings_.artThreads > 0) parts_->rasteriser->LimitThreads(settings_.artThreads);
  AfterBoot();
}

int WindowFrontEnd::InitVideo() { return SDL_InitSubSystem(SDL_INIT_VIDEO); }
VibrationDevice* WindowFrontEnd::Vibrator() { return &parts_->gamepads; }
bool WindowFrontEnd::SharesEvent(const SDL_Event&) { return true; }
void WindowFrontEnd::OwnEvent(const SDL_Event&) {}
void WindowFrontEnd::AfterEvents() {}
void WindowFrontEnd::AfterFrame() {}
void WindowFrontEnd::AfterBoot() {}
