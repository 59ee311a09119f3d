// Whether the screen should keep still: decoration that moves of itself
// stands, and what slides fades instead. It is the player's choice once made
// (the game tells it), else what the device's settings say (a front end
// tells it: a browser's prefers-reduced-motion; a desktop says no), so that
// the order in which the two arrive does not matter.
#pragma once
#include <optional>

namespace ReducedMotion {

bool on();

// A front end: what the system prefers.
void SetSystemPreference(bool reduce);
bool systemPreference();

// The game: the player's stored choice; none follows the system.
void SetChoice(std::optional<bool> reduce);

}  // namespace ReducedMotion
