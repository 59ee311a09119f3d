#include "platform/render/SceneArtPlan.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/core/Paths.h"
#include "platform/core/PrefabExpansion.h"
#include "platform/graphics/Texture.h"
#include "platform/image/SvgSize.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/world/CameraFit.h"

using json = nlohmann::json;

namespace {

constexpr int kMaxDepth = 64;  // as deep as any real scene; a hostile file stops here
constexpr float kSpritePixelsPerUnit = 100;
// Objects looked at per scene: far above any real scene, and a prefab that
// holds itself twice cannot make the forecast run away.
constexpr int kMaxObjects = 20000;

// Read as the scene loader reads: text nested deeper than any real file is
// refused before parsing, because the forecast copies what it parses.
json ReadJson(const std::string& path) {
  std::string text;
  return PrefabExpansion::ReadFile(path, text) ? PrefabExpansion::ParseOrNull(text) : json();
}

bool IsArtName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(Texture::ArtFile(name), ec);
}

// Settings of the wrong type read as their fallback: the file is only a forecast here.
std::string TypeOf(const json& component) {
  auto it = component.find("type");
  return it != component.end() && it->is_string() ? it->get<std::string>() : std::string();
}

float NumberOr(const json& object, const char* key, float fallback) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}

bool EnabledOf(const json& component) {
  auto it = component.find("enabled");
  return it == component.end() || !it->is_boolean() || it->get<bool>();
}

json Field(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() ? *it : json();
}

Vec2 ReadVec2(const json& v, Vec2 fallback) {
  if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return fallback;
  return {v[0].get<float>(), v[1].get<float>()};
}

// The prefab's content under the instance's own fields; enough for a
// forecast (overrides of nested children are left out).
json Expand(const json& spec) {
  if (!spec.contains("prefab") || !spec["prefab"].is_string()) return spec;
  const std::string name = spec["prefab"].get<std::string>();
  if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) return spec;
  json base = ReadJson(Paths::ScenesDir() + "/prefabs/" + name + ".json");
  if (!base.is_object()) return spec;
  for (auto& [key, value] : spec.items()) {
    if (key == "components" && value.is_array() && base["components"].is_array()) {
      for (auto& c : value) base["components"].push_back(c);
    } else if (key == "children" && value.is_array() && base["children"].is_array()) {
      for (auto& c : value) base["children"].push_back(c);
    } else if (key != "prefab" && key != "override") {
      base[key] = value;
    }
  }
  return base;
}

struct Planner {
  Vec2 screen;
  float worldPixelsPerUnit;
  std::map<std::string, PlannedArt> art;

  void Note(const std::string& name, float pixels, bool shown) {
    if (!(pixels > 0) || !IsArtName(name)) return;
    PlannedArt& a = art[name];
    a.name = name;
    a.onScreenPixels = std::max(a.onScreenPixels, pixels);
    a.shown = a.shown || shown;
  }
  // Any setting naming art: sprites, and the other pictures of toggles and buttons.
  void NoteStrings(const json& value, float pixels, bool shown, int depth) {
    if (depth > 4) return;
    if (value.is_string()) Note(value.get<std::string>(), pixels, shown);
    else if (value.is_array() || value.is_object())
      for (auto& v : value) NoteStrings(v, pixels, shown, depth + 1);
  }

  // `area`: the parent's rectangle in canvas units; `pixelsPerUnit`: screen
  // pixels per canvas unit (0 outside a canvas); `scale`: the world scale so far.
  int objects = 0;

  void Walk(const json& raw, Vec2 area, float pixelsPerUnit, Vec2 scale, bool shown, int depth) {
    if (!raw.is_object() || depth > kMaxDepth || ++objects > kMaxObjects) return;
    const json spec = Expand(raw);
    if (spec.contains("active") && spec["active"].is_boolean() && !spec["active"].get<bool>()) shown = false;
    const json empty = json::array();
    const json& components = spec.contains("components") && spec["components"].is_array() ? spec["components"] : empty;
    if (spec.contains("scale")) {
      const Vec2 s = ReadVec2(spec["scale"], {1, 1});
      scale = {scale.x * s.x, scale.y * s.y};
    }
    for (auto& c : components)
      if (c.is_object() && TypeOf(c) == "Canvas" && pixelsPerUnit <= 0) {
        pixelsPerUnit = 1;  // a canvas without a scaler: one pixel per unit
        area = screen;
        scale = {1, 1};
      }
    for (auto& c : components)
      if (c.is_object() && TypeOf(c) == "CanvasScaler") {
        const Vec2 reference = ReadVec2(Field(c, "referenceResolution"), {800, 600});
        const json mode = Field(c, "screenMatchMode");
        pixelsPerUnit = mode.is_string() && mode.get<std::string>() == "Expand"
                            ? CanvasScaler::ExpandScale(screen, reference)
                            : CanvasScaler::MatchScale(screen, reference, NumberOr(c, "matchWidthOrHeight", 0.f));
        area = {screen.x / pixelsPerUnit, screen.y / pixelsPerUnit};
        scale = {1, 1};
      }
    if (spec.contains("rect") && spec["rect"].is_object()) {
      const json& r = spec["rect"];
      Vec2 lo = ReadVec2(Field(r, "anchorMin"), {0.5f, 0.5f});
      Vec2 hi = ReadVec2(Field(r, "anchorMax"), {0.5f, 0.5f});
      if (r.contains("anchor")) lo = hi = ReadVec2(r["anchor"], {0.5f, 0.5f});
      const Vec2 size = ReadVec2(Field(r, "size"), {100, 100});
      area = {area.x * (hi.x - lo.x) + size.x, area.y * (hi.y - lo.y) + size.y};
    }
    const float uiPixels = std::max(area.x * scale.x, area.y * scale.y) * pixelsPerUnit;
    // Pictures other components name (a toggle's two states) are swapped into
    // the object's image, so they share its size; without an image they are
    // data (a list of icons) whose size is not known here.
    const bool hasImage = std::any_of(components.begin(), components.end(),
                                      [](const json& c) { return c.is_object() && TypeOf(c) == "Image"; });
    for (auto& c : components) {
      if (!c.is_object()) continue;
      if (TypeOf(c) == "SpriteRenderer") {
        if (c.contains("sprite") && c["sprite"].is_string())
          NoteWorld(c["sprite"].get<std::string>(), Repeated(scale, c), shown);
        continue;
      }
      if (!hasImage) continue;
      for (auto& [key, value] : c.items())
        if (key != "type") NoteStrings(value, uiPixels, shown && EnabledOf(c), 0);
    }
    if (spec.contains("children") && spec["children"].is_array())
      for (auto& child : spec["children"]) Walk(child, area, pixelsPerUnit, scale, shown, depth + 1);
  }

  void NoteWorld(const std::string& name, Vec2 scale, bool shown);

  // A material that repeats the sprite draws each repeat that much smaller.
  static Vec2 Repeated(Vec2 scale, const json& renderer) {
    const json& material = Field(renderer, "material");
    if (!material.is_object()) return scale;
    const Vec2 tiling = ReadVec2(Field(material, "scale"), {1, 1});
    auto per = [](float s, float t) { return std::fabs(t) > 1e-3f ? s / std::fabs(t) : s; };
    return {per(scale.x, tiling.x), per(scale.y, tiling.y)};
  }
};

// A whole-file sprite is its declared size at 100 pixels a unit.
void Planner::NoteWorld(const std::string& name, Vec2 scale, bool shown) {
  int w = 0, h = 0;
  if (!IsArtName(name) || !ReadSvgSize(Texture::ArtFile(name), w, h)) return;
  const float units = std::max(float(w) * std::abs(scale.x), float(h) * std::abs(scale.y)) / kSpritePixelsPerUnit;
  Note(name, units * worldPixelsPerUnit, shown);
}

// Screen pixels per world unit from the scene's first camera, at the size
// it will be fitted to as the scene starts.
float WorldPixelsPerUnit(const json& objects, Vec2 screen) {
  for (auto& o : objects)
    if (o.is_object() && o.contains("components") && o["components"].is_array())
      for (auto& c : o["components"])
        if (c.is_object() && TypeOf(c) == "Camera") {
          const float named = NumberOr(c, "orthographicSize", 5.f);
          const float half = CameraFit::Forecast(o["components"], screen).value_or(named);
          return half > 0 ? screen.y / (2 * half) : 0;
        }
  return 0;
}

json SceneFile(const std::string& sceneName) {
  if (sceneName.find('/') != std::string::npos || sceneName.find("..") != std::string::npos) return json();
  return ReadJson(Paths::ScenesDir() + "/" + sceneName + ".json");
}

}  // namespace

namespace SceneArtPlan {

std::vector<PlannedArt> ArtOf(const std::string& sceneName, Vec2 screen) {
  const json scene = SceneFile(sceneName);
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) return {};
  Planner planner{screen, WorldPixelsPerUnit(scene["objects"], screen), {}, 0};
  for (auto& o : scene["objects"]) planner.Walk(o, screen, 0, {1, 1}, true, 0);
  std::vector<PlannedArt> art;
  for (auto& [name, a] : planner.art) art.push_back(a);
  return art;
}

}  // namespace SceneArtPlan
