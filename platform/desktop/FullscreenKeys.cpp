/*
 * Recognises the fullscreen key press and carries the switch through in two stages. Toggle asks
 * SDL for the change and notes a deadline; Follow then compares the real window with SDL's record,
 * frame by frame, until the two agree or the time runs out. The pending flag links them, so Follow
 * returns at once while no request is open.
 */
#include "platform/desktop/FullscreenKeys.h"

#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/desktop/NativeWindowSize.h"

bool IsFullscreenKey(const SDL_Event& event) {
  // A held key sends repeats, which would flip the window back and forth.
  if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
  const SDL_Scancode code = event.key.keysym.scancode;
  const bool altEnter = (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
                        (event.key.keysym.mod & KMOD_ALT);
  return code == SDL_SCANCODE_F11 || altEnter;
}

void FullscreenSwitch::Toggle(SDL_Window* window) {
  const bool entering = !on_;
  // Read before the switch, because afterwards SDL reports the display's size.
  if (entering) SDL_GetWindowSize(window, &windowedWidth_, &windowedHeight_);
  if (SDL_SetWindowFullscreen(window, entering ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("fullscreen switch refused: ") + SDL_GetError());
    return;
  }
  on_ = entering;
  // Leaving fullscreen also clears a request still waiting, so Follow has nothing to take back.
  pending_ = entering;
  givenUpAt_ = SDL_GetTicks64() + kGrace;
  // SDL's record may still hold the display's size (see NativeWindowSize.h).
  if (!entering && windowedWidth_ > 0) SDL_SetWindowSize(window, windowedWidth_, windowedHeight_);
}

bool FullscreenSwitch::Follow(SDL_Window* window) {
  if (!pending_) return false;
  const std::optional<WindowSize> real = NativeWindowSize(window);
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (!real || *real == WindowSize{width, height}) {
    pending_ = false;  // carried out, or nothing truer than SDL's record to go by
    return false;
  }
  if (SDL_GetTicks64() < givenUpAt_) return false;  // the window manager may still be at it
  Log::Warning("the desktop did not make the window fullscreen (no window manager?): it stays a " +
               std::to_string(real->width) + "x" + std::to_string(real->height) + " window");
  // SDL has to leave its fullscreen state first for the saved size to apply.
  SDL_SetWindowFullscreen(window, 0);
  on_ = pending_ = false;
  SDL_SetWindowSize(window, windowedWidth_, windowedHeight_);
  return true;
}
