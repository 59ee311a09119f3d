/*
 * Answers whether an action was pressed, is held or was released by looking up its keys and asking
 * Input about the current frame. It keeps no state, so answers change only when Input's do. Down
 * and Held also check Shift, which tells Next from Previous on their shared Tab key; Up does not,
 * so releasing Tab counts for both.
 */
#include "platform/input/InputActions.h"

#include <span>

#include "platform/input/Input.h"

namespace {

constexpr KeyCode kSubmit[] = {KeyCode::Space, KeyCode::Return, KeyCode::GamepadA};
constexpr KeyCode kLeft[] = {KeyCode::LeftArrow, KeyCode::GamepadLeft};
constexpr KeyCode kRight[] = {KeyCode::RightArrow, KeyCode::GamepadRight};
constexpr KeyCode kUp[] = {KeyCode::UpArrow, KeyCode::GamepadUp};
constexpr KeyCode kDown[] = {KeyCode::DownArrow, KeyCode::GamepadDown};
constexpr KeyCode kTab[] = {KeyCode::Tab};
constexpr KeyCode kPause[] = {KeyCode::GamepadStart};

std::span<const KeyCode> KeysOf(InputAction action) {
  switch (action) {
    case InputAction::Submit: return kSubmit;
    case InputAction::Left: return kLeft;
    case InputAction::Right: return kRight;
    case InputAction::Up: return kUp;
    case InputAction::Down: return kDown;
    case InputAction::Next:
    case InputAction::Previous: return kTab;
    case InputAction::Pause: return kPause;
  }
  // An action outside the enum has no keys, so it reads as not pressed, held or released.
  return {};
}

// Tab is next without Shift and previous with it.
bool ShiftFits(InputAction action) {
  if (action == InputAction::Next) return !Input::GetKey(KeyCode::Shift);
  if (action == InputAction::Previous) return Input::GetKey(KeyCode::Shift);
  return true;
}

}  // namespace

namespace InputActions {

bool Down(InputAction action) {
  if (!ShiftFits(action)) return false;
  for (KeyCode key : KeysOf(action))
    if (Input::GetKeyDown(key)) return true;
  return false;
}

bool Held(InputAction action) {
  // Shift is read now, not when Tab went down: pressing it while Tab is held turns Next into
  // Previous.
  if (!ShiftFits(action)) return false;
  for (KeyCode key : KeysOf(action))
    if (Input::GetKey(key)) return true;
  return false;
}

bool Up(InputAction action) {
  bool released = false;
  for (KeyCode key : KeysOf(action)) {
    // With Space and Return both held, letting go of Space gives false here; letting go of Return
    // later gives true.
    if (Input::GetKey(key)) return false;
    released = released || Input::GetKeyUp(key);
  }
  return released;
}

}  // namespace InputActions
