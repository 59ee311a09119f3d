// The interface's selection: the control the player pressed last. A press on
// a control selects it; a press anywhere else (the world, a picture that is no
// control, a control that is not interactable) clears the selection. Game code
// asks it whether a tap just went to a button rather than to the world.
//
// The focus is apart from it: the control the keys or a gamepad have moved
// to, drawn with a ring, which Enter activates. Any press of the pointer takes
// it away, so the ring shows only while the player uses keys.
#pragma once
#include "platform/core/StaticReset.h"

class GameObject;

class EventSystem {
 public:
  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* object);
  static GameObject* focusedGameObject();
  static void SetFocusedGameObject(GameObject* object);
  // How far (screen pixels) a pointer moves before a press becomes a drag of a scroll view.
  SPINNER_CLASS_WIDE(float, pixelDragThreshold, 5);
  static void Reset();
};
