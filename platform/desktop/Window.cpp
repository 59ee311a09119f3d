/*
 * Makes the window and its renderer, and turns their measurements into the values the game reads.
 * Open has to succeed before the other calls, which work on the handles it stores; it creates the
 * window, then the renderer, then publishes the first size through RefreshSize. After a resize
 * RefreshSize has to run again, or Screen and the pointer mapping keep the old values.
 */
#include "platform/desktop/Window.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"

Window::~Window() {
  // The renderer draws into the window, so it goes first. Either may be null when Open failed.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool Window::Open(const char* title, int width, int height) {
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    Log::Error(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  // On failure the window stays in window_, and the destructor frees it.
  if (!CreateRenderer()) return false;
  RefreshSize();
  return true;
}

bool Window::CreateRenderer() {
  // Pictures are scaled up and down all the time: smooth sampling looks far better.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0)
    Log::Info(std::string("drawing with the ") + info.name + " renderer" +
              ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ""));
  // Without blending, translucent fills would overwrite what lies beneath them.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

void Window::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  // The flag already names the wanted state here; a refusal flips it back.
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("fullscreen switch refused: ") + SDL_GetError());
    fullscreen_ = !fullscreen_;
  }
}

PointerMapping Window::RefreshSize() {
  PointerMapping m;
  SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
  if (SDL_GetRendererOutputSize(renderer_, &m.drawableWidth, &m.drawableHeight) != 0) {
    m.drawableWidth = m.windowWidth;
    m.drawableHeight = m.windowHeight;
  }
  // At least one pixel is published, so code that divides by the screen size does not meet a zero.
  Screen::width = m.drawableWidth > 0 ? m.drawableWidth : 1;
  Screen::height = m.drawableHeight > 0 ? m.drawableHeight : 1;
  float ddpi = 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  // A window 800 units wide with 1600 pixels gives 2, which makes the fallback density 192.
  const float pixelRatio = m.windowWidth > 0 ? float(m.drawableWidth) / float(m.windowWidth) : 1.f;
  // Many displays report no density; 96 per window unit is the desktop convention.
  Screen::dpi = (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
                    ? ddpi * pixelRatio
                    : 96.f * pixelRatio;
  return m;
}

double Window::RefreshInterval() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  // SDL reports a rate of 0 when it does not know it; 60 Hz is assumed then.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return 1.0 / mode.refresh_rate;
  return 1.0 / 60;
}
