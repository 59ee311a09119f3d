// Where the keys move a focus among controls: Tab's order, and which control
// an arrow leads to. Plain geometry on screen rectangles, so that any screen
// of controls can be walked without a word about it in its data.
#pragma once
#include <vector>

#include "platform/core/Math.h"

class GameObject;

struct FocusTarget {
  GameObject* object = nullptr;
  Rect rect;  // screen pixels, origin at the bottom-left corner
};

namespace FocusNavigation {

// Reading order: rows from the top of the screen down, each from left to
// right. Controls whose centres lie within half the lower one's height of
// each other share a row, so that a row of buttons of uneven heights reads
// as one.
void SortForReading(std::vector<FocusTarget>& targets);

// The target an arrow leads to from `targets[from]`; `direction` is (1, 0)
// for right, (0, 1) for up and so on. The nearest whose centre lies that
// way, one nearer the line of travel before one a little closer off to the
// side; -1 when none lies that way.
int Toward(const std::vector<FocusTarget>& targets, int from, Vec2 direction);

}  // namespace FocusNavigation
