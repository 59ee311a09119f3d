// The window's size as the windowing system itself has it. SDL keeps a
// record of its own, which it sets to the display's size the moment it asks
// for fullscreen; where no window manager carries the request out (a bare X
// server, a kiosk) the real window keeps its size and the record is wrong
// until SDL is told otherwise. Only the fullscreen switch asks.
#pragma once
#include <SDL.h>

#include <optional>

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// Asked of the X server on X11 (its library opened through SDL, which
// already has it loaded); none elsewhere, where SDL's record is all there is.
std::optional<WindowSize> NativeWindowSize(SDL_Window* window);
