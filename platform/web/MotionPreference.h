// The browser's "reduce motion" setting (the system's, as the page sees it
// through prefers-reduced-motion), told to the game at start and whenever
// the player changes it while the page is open.
#pragma once

namespace MotionPreference {

void Follow();

}  // namespace MotionPreference
