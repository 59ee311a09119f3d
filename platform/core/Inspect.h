// What `print TARGET` shows of an object beyond its path and active flag.
// Modules that own visible state (text, sprite, colour, button, animator)
// register a describer that adds "key=value" fields.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

class GameObject;

namespace Inspect {
using Fields = std::vector<std::pair<std::string, std::string>>;
void AddDescriber(std::function<void(const GameObject&, Fields&)> describe);
// "PATH active=1 text=\"...\" sprite=NAME color=R,G,B,A interactable=1 state=NAME"
std::string Describe(const GameObject& object);

// Where an object is on screen (pixels from the top-left corner), for `tap`:
// interface rectangles and world objects seen through the main camera.
void AddLocator(std::function<bool(const GameObject&, float& x, float& y)> locate);
bool Locate(const GameObject& object, float& x, float& y);
}  // namespace Inspect
