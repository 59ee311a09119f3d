// Reads a laid-out screen the way a player looks at it, from the rectangles
// of this moment's layout (not from pixels): the controls a press can reach
// (interface buttons, and world buttons by their touch areas seen through
// the main camera), whether each lies wholly on the screen, whether any two
// crowd into each other, and how large every visible text is drawn, and
// whether it stays clear of other texts and of controls not its own.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

class TextCache;

struct LayoutRules {
  float smallestText = 14;  // pixels
  float tolerance = 1;      // pixels an edge may stray over without it counting
};

// The text size a player can read at a glance on this screen: about 14
// pixels on a 1280x720 one, growing and shrinking with its shorter side.
float LegibleTextPixels(int width, int height);

struct ReachableControl {
  std::string path;
  Rect screen;  // pixels, lower-left origin, clipped by the masks above it
  int node = -1;  // in the interface tree's draw order; -1 for a world button
};

// The controls a press can reach now. An interface control counts where the
// press at the centre of its visible part goes to it; one hidden under an
// open pop-up does not count, one whose centre another control covers is a
// fault (listed in `faults`).
std::vector<ReachableControl> ReachableControls(std::vector<std::string>& faults);

// Every fault of the screen as it is laid out now, one line each naming the
// objects; empty when the screen is whole. `texts` measures the text.
std::vector<std::string> LayoutFaults(const LayoutRules& rules, TextCache& texts);
