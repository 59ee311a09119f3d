// The game's window and its SDL renderer: resizable, HiDPI aware (the screen
// size the game sees is the drawable size in pixels), vsync, fullscreen on
// request. Accelerated rendering when the machine has it, software otherwise.
#pragma once
#include <SDL.h>

#include "platform/desktop/PointerMapping.h"

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False (and a log line) when no window can be made.
  bool Open(const char* title, int width, int height);
  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

  void ToggleFullscreen();
  // Reads the window and drawable sizes again, publishes the drawable size
  // as the screen size, and returns the mapping for pointer positions.
  PointerMapping RefreshSize();
  // Seconds a displayed frame lasts at the display's refresh rate.
  double RefreshInterval() const;

 private:
  bool CreateRenderer();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool fullscreen_ = false;
};
