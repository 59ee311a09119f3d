// What the keys and a gamepad's buttons mean to menus and to play, so that
// no caller lists them: submit is Space, Enter or the gamepad's A; the four
// directions are the arrows, the d-pad and the stick; next and previous are
// Tab and Shift+Tab; pause is the gamepad's Start. The back key is
// KeyCode::Escape itself.
#pragma once

enum class InputAction { Submit, Left, Right, Up, Down, Next, Previous, Pause };

namespace InputActions {

// One of its keys went down this frame.
bool Down(InputAction action);
// One of its keys is held.
bool Held(InputAction action);
// One of its keys went up this frame and none is held any more.
bool Up(InputAction action);

}  // namespace InputActions
