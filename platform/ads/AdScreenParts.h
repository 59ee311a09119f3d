// The interface pieces the simulated networks draw with, described as scene
// data so that the overlay and the banners are ordinary interface objects,
// kept alive across scene loads under one holder object.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Math.h"

class GameObject;

namespace AdScreenParts {

// Builds `description` under the kept-alive holder "Advertising"; null on failure.
GameObject* Build(const nlohmann::json& description, const std::string& what);

nlohmann::json Stretched(const std::string& name);  // fills its parent
nlohmann::json Label(const std::string& name, const std::string& text, int fontSize);
nlohmann::json Picture(const std::string& name, const std::string& sprite);
nlohmann::json Tinted(const std::string& name, Color color);
// A canvas at the given draw order; `scaled` lays it out on a 1280x720 reference screen.
nlohmann::json CanvasRoot(const std::string& name, int sortingOrder, bool scaled);
nlohmann::json Rect(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size);

}  // namespace AdScreenParts
