#include "platform/world/CameraFit.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LoadContext.h"

namespace {

// Filled as the program starts, like the component registry, and read after.
std::vector<const TypeInfo*>& FitTypes() {
  static std::vector<const TypeInfo*> types;
  return types;
}

const TypeInfo* FitTypeOf(const nlohmann::json& component) {
  if (!component.is_object()) return nullptr;
  const auto type = component.find("type");
  if (type == component.end() || !type->is_string()) return nullptr;
  const std::string& name = type->get_ref<const std::string&>();
  const auto& types = FitTypes();
  const auto it = std::find_if(types.begin(), types.end(), [&](const TypeInfo* t) { return t->name == name; });
  return it != types.end() ? *it : nullptr;
}

}  // namespace

void CameraFit::Register(const TypeInfo& type) { FitTypes().push_back(&type); }

std::optional<float> CameraFit::Forecast(const nlohmann::json& components, Vec2 screen) {
  if (!components.is_array()) return std::nullopt;
  for (const auto& description : components) {
    const TypeInfo* type = FitTypeOf(description);
    if (!type) continue;
    const std::shared_ptr<Component> copy = type->create();
    const auto* fit = dynamic_cast<const CameraFit*>(copy.get());
    if (!fit) return std::nullopt;
    // Settings of the wrong type keep their defaults: the scene's own load
    // reports them. References to objects are never resolved here.
    LoadContext ctx;
    for (const auto& [key, value] : description.items())
      if (const SettingInfo* setting = type->FindSetting(key)) {
        std::string error;
        setting->set(*copy, value, ctx, error);
      }
    return fit->FittedSize(screen);
  }
  return std::nullopt;
}
