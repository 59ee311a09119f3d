// Start-up and shut-down shared by every front end: the data folder, the log
// file, the preference store, the random seed, the clock, the screen size,
// saving on pause and quit, and the first scene.
#pragma once

#include "platform/app/LaunchOptions.h"

namespace Runtime {

// Prepares everything before the first frame and asks for the first scene of
// the list (built at the end of the first frame). False when the data folder
// cannot be made: the game then runs without saving, and says so.
bool Start(const LaunchOptions& options);

// Quit callbacks of every component, then the store saved. Safe to call twice.
void Quit();

}  // namespace Runtime
