#include "platform/frontend/Window.h"

#include <SDL_opengl.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/PixelPainter.h"

Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool Window::Open(const char* title, int width, int height, RendererChoice choice) {
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    Log::Error(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  if (!CreateRenderer(ChoiceForThisBuild(choice))) return false;
  RefreshSize();
  return true;
}

std::optional<RendererChoice> ParseRendererChoice(const std::string& name) {
  if (name == "auto") return RendererChoice::Auto;
  if (name == "gpu") return RendererChoice::Gpu;
  if (name == "software") return RendererChoice::Software;
  return std::nullopt;
}

RendererChoice ChoiceForThisBuild(RendererChoice asked) {
  if (PixelPainter::Built()) return asked;
  if (asked == RendererChoice::Software)
    Log::Warning("this build cannot draw in software (built without SPINNER_SOFT_RENDERER): drawing with the "
                 "accelerated renderer");
  return RendererChoice::Gpu;
}

namespace {

// OpenGL drawn by the processor: Mesa's llvmpipe, softpipe and swrast, and
// the like. Read from the renderer's own context, current after its creation.
bool DrawsOnTheProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::string(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  if (!name) return false;
  std::string lower(reinterpret_cast<const char*>(name));
  for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  Log::Info("OpenGL renderer: " + std::string(reinterpret_cast<const char*>(name)));
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
    if (lower.find(soft) != std::string::npos) return true;
  return false;
}

// Known before any OpenGL is loaded: on Linux, without a device node of a
// graphics card (DRM or NVIDIA's own) Mesa can only draw on the processor,
// and Mesa can be told to. Loading it just to ask would cost tens of
// megabytes that stay with the process.
bool SoftwareOpenGlForSure() {
  const char* always = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
  if (always && (std::string(always) == "1" || std::string(always) == "true")) return true;
  const char* gallium = SDL_getenv("GALLIUM_DRIVER");
  if (gallium && (std::string(gallium) == "llvmpipe" || std::string(gallium) == "softpipe")) return true;
#if defined(__linux__)
  std::error_code error;
  const bool card = std::filesystem::exists("/dev/dri", error) || std::filesystem::exists("/dev/nvidia0", error);
  return !card;
#else
  return false;
#endif
}

}  // namespace

bool Window::CreateRenderer(RendererChoice choice) {
  // Pictures are scaled up and down all the time: smooth sampling looks far better.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (choice == RendererChoice::Auto && SoftwareOpenGlForSure()) {
    Log::Info("no graphics card to draw with: drawing in software, only what changes");
    return CreateSoftware();
  }
  if (choice != RendererChoice::Software && CreateAccelerated()) {
    if (choice == RendererChoice::Gpu || !DrawsOnTheProcessor(renderer_)) return true;
    Log::Info("the OpenGL driver draws on the processor: drawing in software, only what changes");
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  } else if (choice != RendererChoice::Software) {
    Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
  }
  return CreateSoftware();
}

bool Window::CreateAccelerated() {
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) return false;
  software_ = false;
  DescribeRenderer();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

bool Window::CreateSoftware() {
  // The window's surface must be plain memory shown by the windowing system,
  // not a texture of another renderer that would redraw it whole.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
    return false;
  }
  software_ = true;
  DescribeRenderer();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

void Window::DescribeRenderer() {
  SDL_RendererInfo info{};
  vsync_ = false;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return;
  // In software the frame is shown by updating the window's surface, which
  // never waits for the display, whatever the renderer says of itself.
  vsync_ = !software_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  Log::Info(std::string("drawing with the ") + info.name + " renderer" + (vsync_ ? ", vsync" : ""));
}

void Window::Present(const std::vector<SDL_Rect>& changed) {
  if (!software_) return SDL_RenderPresent(renderer_);
  if (changed.empty()) return;
  SDL_RenderFlush(renderer_);
  if (SDL_UpdateWindowSurfaceRects(window_, changed.data(), int(changed.size())) != 0)
    SDL_RenderPresent(renderer_);  // the surface went away with a resize: SDL shows what it has
}

PointerMapping Window::RefreshSize() {
  PointerMapping m;
  SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
  if (SDL_GetRendererOutputSize(renderer_, &m.drawableWidth, &m.drawableHeight) != 0) {
    m.drawableWidth = m.windowWidth;
    m.drawableHeight = m.windowHeight;
  }
  Screen::width = m.drawableWidth > 0 ? m.drawableWidth : 1;
  Screen::height = m.drawableHeight > 0 ? m.drawableHeight : 1;
  float ddpi = 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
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
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return 1.0 / mode.refresh_rate;
  return 1.0 / 60;
}
