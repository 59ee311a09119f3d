// Game code that refits the main camera as a scene starts (to the screen's
// shape, say) tells the art forecast the size it will choose, so that a
// scene's art is prepared at the size it is drawn, not at the size its file
// names. Rules are added once, when the program starts.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>

#include "platform/core/Math.h"

namespace CameraFitForecast {

// The orthographic size the camera object with these components (as the
// scene file has them) will have on a screen of this size; none when the
// rule does not apply to it.
using Rule = std::function<std::optional<float>(const nlohmann::json& components, Vec2 screen)>;

void Add(Rule rule);
// The first rule's answer; none when no rule applies.
std::optional<float> SizeFor(const nlohmann::json& components, Vec2 screen);

}  // namespace CameraFitForecast
