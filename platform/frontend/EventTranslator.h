// Turns SDL events into what the engine hears: pointer and touch events for
// the input model, the game's keys (the back key, Space, Enter, the arrows,
// Tab and Shift), application pause and resume, quit. Window chores (a new
// size, lost pixels) are handed back to the caller; other keys are left to
// the front end.
#pragma once
#include <SDL.h>

#include <map>

#include "platform/frontend/PointerMapping.h"

// Repaint: the window's pixels on screen were lost (uncovered, shown again).
enum class WindowRequest { None, SizeChanged, Repaint };

class EventTranslator {
 public:
  // Keep this up to date with the window's two sizes.
  PointerMapping mapping;

  WindowRequest Handle(const SDL_Event& event);
  bool paused() const { return paused_; }

 private:
  WindowRequest HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleShift(bool left, bool down);
  void HandleFinger(const SDL_TouchFingerEvent& finger);
  int PointerIdFor(SDL_FingerID finger, bool allocate);
  void UpdatePause();

  std::map<SDL_FingerID, int> fingers_;  // touch finger -> pointer id (0 is the primary)
  bool mouseHeld_ = false;
  bool leftShift_ = false, rightShift_ = false;
  bool focused_ = true;
  bool minimised_ = false;
  bool paused_ = false;
};
