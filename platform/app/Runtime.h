// Start-up and shut-down shared by every front end: the data folder, the log
// file, the preference store, the random seed, the clock, the screen size,
// saving on pause and quit, and the first scene.
#pragma once

#include "platform/app/LaunchOptions.h"

namespace Runtime {

// Prepares everything before the first frame and asks for the first scene of
// the list (built at the end of the first frame). False, with an error line,
// when the scene list is missing or names no scene: there is nothing to run.
// A data folder that cannot be made is only said: the game runs without saving.
bool Start(const LaunchOptions& options);

// Quit callbacks of every component, then the store saved and the web
// client's transfers aborted and its workers joined. Safe to call twice.
void Quit();

}  // namespace Runtime
