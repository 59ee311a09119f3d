// Which art a scene will draw, and about how large, read from its scene file
// (prefabs expanded) without building it: interface images sized by their
// rectangles under the canvas scaler, world sprites by the scene's camera.
// A forecast for rasterising ahead; a wrong size only means the picture is
// rasterised again when drawn.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct PlannedArt {
  std::string name;
  float onScreenPixels = 0;  // the longer side, as the drawers ask for it
  bool shown = false;        // in an object switched on with all above it, not a hidden panel
};

namespace SceneArtPlan {
// Every art file the scene names (also in switched-off objects, which show
// later), largest size per name, on a screen of `screen` pixels.
std::vector<PlannedArt> ArtOf(const std::string& sceneName, Vec2 screen);
}  // namespace SceneArtPlan
