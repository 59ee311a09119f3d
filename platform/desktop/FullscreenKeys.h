// F11 and Alt+Enter switch the desktop window between fullscreen and a
// window, as desktop games do. A browser keeps these keys for itself.
#pragma once
#include <SDL.h>

// True for the press that asks for the switch: not its repeats, not its release.
bool IsFullscreenKey(const SDL_Event& event);

// The window's fullscreen state, switched on request.
class FullscreenSwitch {
 public:
  // Into fullscreen or back to the window's size before it. A switch the
  // window system refuses is logged and changes nothing.
  void Toggle(SDL_Window* window);
  // Once a frame, after a fullscreen request: one that the desktop has not
  // carried out within kGrace (no window manager) is taken back, so that
  // SDL's record of the size agrees with the real window again; true then,
  // and the size is to be read again.
  bool Follow(SDL_Window* window);

 private:
  bool on_ = false;
  int windowedWidth_ = 0, windowedHeight_ = 0;  // the size to come back to from fullscreen
  bool pending_ = false;
  Uint64 givenUpAt_ = 0;  // SDL ticks
  static constexpr Uint64 kGrace = 1000;  // ms: window managers answer far sooner
};
