/*
 * Sorts SDL events by type and queues pointer and key changes on the input model, while window
 * events either return a request to the caller or update the focus and minimised flags. Those
 * flags together decide the pause state, which the engine hears about only when it changes. Mouse
 * and fingers share one space of pointer ids, so the held state of the mouse button feeds into the
 * id given to a new finger. Events must arrive in order, since held keys, fingers and the mouse
 * button are remembered between calls.
 */
#include "platform/frontend/EventTranslator.h"

#include <optional>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

WindowRequest EventTranslator::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      Engine::Get().RequestQuit();
      return WindowRequest::None;
    case SDL_WINDOWEVENT: return HandleWindowEvent(event.window);
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event.key); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive on their own as finger events; their mouse copies would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      Vec2 p = mapping.FromWindow(float(event.button.x), float(event.button.y));
      // Recorded on release as well as press, because PointerIdFor reads it to decide whether a
      // new finger may take id 0.
      mouseHeld_ = event.type == SDL_MOUSEBUTTONDOWN;
      if (mouseHeld_) Input::QueuePointerDown(0, p);
      else Input::QueuePointerUp(0, p);
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      Input::QueuePointerMove(0, mapping.FromWindow(float(event.motion.x), float(event.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(event.tfinger); break;
    default: break;
  }
  return WindowRequest::None;
}

WindowRequest EventTranslator::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
    // Size and expose events return at once: they leave the focus and minimised flags alone, so
    // the pause state cannot have changed.
    case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowRequest::SizeChanged;
    case SDL_WINDOWEVENT_EXPOSED: return WindowRequest::Repaint;
    case SDL_WINDOWEVENT_CLOSE: Engine::Get().RequestQuit(); break;
    default: return WindowRequest::None;
  }
  UpdatePause();
  return WindowRequest::None;
}

namespace {
// The keys the game reads; the others are the front end's (F11) or nobody's.
std::optional<KeyCode> GameKey(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    default: return std::nullopt;
  }
}
}  // namespace

void EventTranslator::HandleKey(const SDL_KeyboardEvent& key) {
  const bool down = key.type == SDL_KEYDOWN;
  const SDL_Scancode code = key.keysym.scancode;
  if (key.repeat) return;  // a held key is one press: holding is how a flick gathers power
  if (code == SDL_SCANCODE_LSHIFT || code == SDL_SCANCODE_RSHIFT) return HandleShift(code == SDL_SCANCODE_LSHIFT, down);
  const std::optional<KeyCode> game = GameKey(code);
  if (!game) return;
  // Alt+Enter belongs to the window (fullscreen), not to the game.
  if (down && *game == KeyCode::Return && (key.keysym.mod & KMOD_ALT)) return;
  // Only the press is filtered for Alt. A release goes through whatever the modifiers, so a Return
  // pressed before Alt went down still gets its matching release.
  Input::QueueKey(*game, down);
}

// Either Shift holds Shift: it goes up when both are up.
void EventTranslator::HandleShift(bool left, bool down) {
  // Comparing the combined state before and after hides the second key: left down, right down,
  // left up, right up queues one press at the first step and one release at the last.
  const bool wasHeld = leftShift_ || rightShift_;
  (left ? leftShift_ : rightShift_) = down;
  const bool held = leftShift_ || rightShift_;
  if (held != wasHeld) Input::QueueKey(KeyCode::Shift, held);
}

void EventTranslator::HandleFinger(const SDL_TouchFingerEvent& finger) {
  Vec2 p = mapping.FromNormalised(finger.x, finger.y);
  // Only a finger going down may claim an id. A motion or release from a finger that is not in the
  // map gets -1 and is ignored.
  const int id = PointerIdFor(finger.fingerId, finger.type == SDL_FINGERDOWN);
  if (id < 0) return;
  if (finger.type == SDL_FINGERDOWN) Input::QueuePointerDown(id, p);
  else if (finger.type == SDL_FINGERMOTION) Input::QueuePointerMove(id, p);
  else {
    Input::QueuePointerUp(id, p);
    // The id is freed only after the release is queued under it; from then on the next finger down
    // may reuse it.
    fingers_.erase(finger.fingerId);
  }
}

// The lowest pointer id not in use, so the first finger is the primary
// pointer; the mouse button, while held, owns id 0.
int EventTranslator::PointerIdFor(SDL_FingerID finger, bool allocate) {
  // A finger already in the map keeps its id for the whole touch, even if lower ids become free
  // meanwhile.
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  // With the mouse held and fingers on ids 1 and 3, the search starts at 1, finds it taken and
  // gives out 2. It needs no upper bound because the map holds finitely many fingers.
  for (int id = mouseHeld_ ? 1 : 0;; ++id) {
    bool taken = false;
    for (auto& [f, used] : fingers_) taken = taken || used == id;
    if (!taken) return fingers_[finger] = id;
  }
}

void EventTranslator::UpdatePause() {
  // Either cause is enough to pause, and both must be gone to resume: a window restored without
  // focus stays paused.
  const bool shouldPause = !focused_ || minimised_;
  if (shouldPause == paused_) return;
  paused_ = shouldPause;
  Engine::Get().ApplicationPause(paused_);
}
