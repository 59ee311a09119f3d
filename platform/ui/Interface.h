// Questions game code asks the interface. Positions are screen pixels with
// the origin at the bottom-left corner, like the pointer's. Each query lays
// the interface out first, so it sees this moment's values.
#pragma once
#include <array>

#include "platform/core/Math.h"

class GameObject;
class Selectable;

namespace Interface {
// The topmost object whose image or text takes pointers at the point; null for none.
GameObject* HitTest(Vec2 screenPos);
// The control a press at the point would go to; null for none.
Selectable* ControlAt(Vec2 screenPos);
// Whether the primary pointer is over a control (a button), or over any
// interface picture or text that takes pointers.
bool IsPointerOverControl();
bool IsPointerOverInterface();

// Lays out the canvas that holds `object` at once, so that its rectangles
// reflect values just changed; false when the object is on no canvas.
bool Layout(GameObject& object);
// The object's corners in screen pixels after Layout: lower-left, upper-left,
// upper-right, lower-right. All zero when the object is on no canvas.
std::array<Vec2, 4> GetWorldCorners(GameObject& object);
}  // namespace Interface
