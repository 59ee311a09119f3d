#include "platform/render/CameraFitForecast.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace {
// Filled as the program starts, like the component registry, and read after.
std::vector<CameraFitForecast::Rule>& Rules() {
  static std::vector<CameraFitForecast::Rule> rules;
  return rules;
}
}  // namespace

namespace CameraFitForecast {

void Add(Rule rule) { Rules().push_back(std::move(rule)); }

std::optional<float> SizeFor(const nlohmann::json& components, Vec2 screen) {
  for (const Rule& rule : Rules())
    if (std::optional<float> size = rule(components, screen)) return size;
  return std::nullopt;
}

}  // namespace CameraFitForecast
