/*
 * Composes nested JSON descriptions that the scene loader turns into live interface objects. A
 * canvas root carries an empty children array for the other pieces, and Build hands the finished
 * description to the loader under one holder made on demand. Nothing appears until Build runs.
 */
#include "platform/ads/AdScreenParts.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/StaticReset.h"

namespace {

ObjectRef& holder() {
  static ObjectRef h;
  return h;
}

// The root goes into the kept-alive scene, so loading another scene does not take it away. It is
// made again when the reference no longer yields an object.
GameObject* Holder() {
  if (GameObject* h = holder().Get()) return h;
  GameObject* made = Engine::Get().KeptAliveScene()->CreateRoot("Advertising");
  holder().Reset(made);
  return made;
}

nlohmann::json Pair(Vec2 v) { return nlohmann::json::array({v.x, v.y}); }

}  // namespace

SPINNER_STATIC_RESET(AdScreenParts, [] { holder().Reset(); })

namespace AdScreenParts {

GameObject* Build(const nlohmann::json& description, const std::string& what) {
  return SceneLoader::InstantiateJson(description, Holder(), what);
}

nlohmann::json Rect(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
  return {{"anchorMin", Pair(anchorMin)}, {"anchorMax", Pair(anchorMax)}, {"pivot", Pair(pivot)},
          {"pos", Pair(pos)}, {"size", Pair(size)}};
}

// Anchors at opposite corners with a zero size make the rectangle follow its parent. Label,
// Picture and Tinted append to the empty components array.
nlohmann::json Stretched(const std::string& name) {
  return {{"name", name}, {"rect", Rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})}, {"components", nlohmann::json::array()}};
}

nlohmann::json Label(const std::string& name, const std::string& text, int fontSize) {
  nlohmann::json j = Stretched(name);
  j["components"].push_back({{"type", "Text"}, {"text", text}, {"fontSize", fontSize}, {"alignment", "MiddleCenter"},
                             {"color", {1, 1, 1, 1}}, {"raycastTarget", false}});
  return j;
}

nlohmann::json Picture(const std::string& name, const std::string& sprite) {
  nlohmann::json j = Stretched(name);
  j["components"].push_back({{"type", "Image"}, {"sprite", sprite}, {"preserveAspect", true}, {"raycastTarget", false}});
  return j;
}

// Unlike Label and Picture, it leaves raycastTarget unset, so the component's own default decides
// whether taps stop here.
nlohmann::json Tinted(const std::string& name, Color c) {
  nlohmann::json j = Stretched(name);
  j["components"].push_back({{"type", "Image"}, {"color", {c.r, c.g, c.b, c.a}}});
  return j;
}

nlohmann::json CanvasRoot(const std::string& name, int sortingOrder, bool scaled) {
  nlohmann::json components = nlohmann::json::array({{{"type", "Canvas"}, {"sortingOrder", sortingOrder}}});
  if (scaled)
    components.push_back({{"type", "CanvasScaler"}, {"uiScaleMode", "ScaleWithScreenSize"},
                          {"referenceResolution", {1280, 720}}, {"matchWidthOrHeight", 0.5}});
  return {{"name", name}, {"components", components}, {"children", nlohmann::json::array()}};
}

}  // namespace AdScreenParts
