// The game's window and its SDL renderer: resizable, HiDPI aware (the screen
// size the game sees is the drawable size in pixels), vsync. Accelerated
// rendering when the machine has a graphics card.
// Where the only OpenGL is a software rasteriser (Mesa's llvmpipe and kin),
// SDL's own software renderer draws into the window's surface instead: that
// surface keeps its pixels between frames, so only what changed is redrawn
// and sent to the screen, where the rasteriser would redraw everything.
#pragma once
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/frontend/PointerMapping.h"

enum class RendererChoice {
  Auto,      // the graphics card if there is one, else software into the window
  Gpu,       // SDL's accelerated renderer, whatever drives it
  Software,  // SDL's software renderer into the window
};
// "auto", "gpu" or "software"; none for anything else.
std::optional<RendererChoice> ParseRendererChoice(const std::string& name);
// The choice as this build can follow it. Without a pixel painter (see
// PixelPainter.h) SDL's software renderer would draw every picture itself,
// unsmoothed and slowly: the accelerated renderer is taken instead, whatever
// drives it, software only when there is none; asking for software then warns.
RendererChoice ChoiceForThisBuild(RendererChoice asked);

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False (and a log line) when no window can be made.
  bool Open(const char* title, int width, int height, RendererChoice choice = RendererChoice::Auto);
  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

  // True when the renderer draws into the window's own surface, which keeps
  // its pixels between frames (software); false for a GPU back buffer.
  bool keepsPixels() const { return software_; }
  // Shows the frame: the GPU back buffer, or the surface's changed rectangles.
  void Present(const std::vector<SDL_Rect>& changed);
  // True when the renderer says a present waits for the display's refresh.
  bool vsync() const { return vsync_; }

  // Reads the window and drawable sizes again, publishes the drawable size
  // as the screen size, and returns the mapping for pointer positions.
  PointerMapping RefreshSize();
  // Seconds a displayed frame lasts at the display's refresh rate.
  double RefreshInterval() const;

 private:
  bool CreateRenderer(RendererChoice choice);
  bool CreateAccelerated();
  bool CreateSoftware();
  void DescribeRenderer();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  bool vsync_ = false;
};
