// What changed on screen between two frames' display lists: the pixels of
// every command that is not in both, in the same order. Commands both lists
// share in order paint every pixel they cover alike, so a pixel outside the
// damage comes out the same in both frames.
#pragma once
#include <SDL.h>

#include <vector>

#include "platform/render/DisplayList.h"

namespace Damage {

// The rectangles to repaint to turn `before`'s picture into `now`'s, merged
// into a few (see Merge); the whole screen when the sizes differ; none when
// the frames draw the same.
std::vector<SDL_Rect> Between(const DisplayList& before, const DisplayList& now);

// Joins rectangles whose union wastes little, then the closest pairs until
// at most `most` are left: a few large rectangles cost less to repaint and
// present than many tiny ones. Empty rectangles are dropped.
std::vector<SDL_Rect> Merge(std::vector<SDL_Rect> rects, size_t most = 12);

}  // namespace Damage
