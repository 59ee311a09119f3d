// The input model the game reads: the primary pointer (touch 0, also the
// mouse), the touches, and the keys, a gamepad's buttons among them. Positions
// are screen pixels with the origin at the bottom-left corner. The front end
// and the automation script feed it; events queued between frames take effect
// at the next frame's input phase, at most one press or release per pointer or
// key per frame so that a quick click or key press is never lost.
#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/StaticReset.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Escape is the back key: Escape on a desktop, Android's back, a gamepad's B.
// The front end turns a gamepad's stick into its four d-pad directions.
enum class KeyCode {
  Escape, Space, Return, LeftArrow, RightArrow, UpArrow, DownArrow, Tab, Shift,
  GamepadA, GamepadStart, GamepadLeft, GamepadRight, GamepadUp, GamepadDown,
};
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::GamepadDown) + 1;

class Input {
 public:
  // --- Reading (game code) ---
  static bool GetMouseButtonDown(int button);  // pressed this frame
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonUp(int button);    // released this frame
  static Vec2 mousePosition();                 // the primary pointer's last position
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKey(KeyCode key);      // held
  static bool GetKeyUp(KeyCode key);    // went up this frame
  SPINNER_CLASS_WIDE(bool, multiTouchEnabled, true);

  // --- Feeding (front end, automation) ---
  static void QueuePointerDown(int id, Vec2 screenPos);
  static void QueuePointerMove(int id, Vec2 screenPos);
  static void QueuePointerUp(int id, Vec2 screenPos);
  // A key already down (or up) stays so: two sources of one key (a d-pad and
  // a stick) never press it twice.
  static void QueueKey(KeyCode key, bool down);
  static void QueueKeyPress(KeyCode key);  // down this frame, up the next
  static void QueueBackKey(bool down) { QueueKey(KeyCode::Escape, down); }
  static void QueueBackKeyPress() { QueueKeyPress(KeyCode::Escape); }
  static bool HasQueuedEvents();

  // Applies queued events; called once per frame by the input system.
  static void BeginFrame();
  // Something above the game (a full-screen advertisement) took this frame's
  // input: the game sees no touches, presses or keys. Fingers and keys still
  // down are forgotten, so lifting them later is no release either.
  static void DiscardFrame();
  static void Reset();
};
