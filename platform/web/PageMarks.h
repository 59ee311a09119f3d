// Moments of the game's start written on the page's own timeline
// (performance.mark), where a benchmark reads them against the navigation:
// the first frame shown, and the first frame of the scene after the boot
// screen (the main menu, taking input). Each is marked once; a mark costs
// nothing afterwards.
#pragma once

namespace PageMarks {

constexpr const char* kFirstFrame = "spinner-first-frame";
constexpr const char* kMenu = "spinner-menu";

void Mark(const char* name);

}  // namespace PageMarks
