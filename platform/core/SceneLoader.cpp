#include "platform/core/SceneLoader.h"

#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SettingCodec.h"

namespace {

constexpr int kMaxPrefabDepth = 16;  // a prefab that includes itself stops here

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Text nested deeper than any real file reads as damaged, like text that is not JSON.
json ParseOrNull(const std::string& text) {
  if (JsonDepth::Exceeds(text, JsonDepth::kMaxFileDepth)) return json();
  return json::parse(text, nullptr, false);
}

// A text field, or `fallback` when it is absent or not a text (reading it as
// text would throw).
std::string TextOr(const json& spec, const char* key, const std::string& fallback) {
  auto it = spec.find(key);
  return it != spec.end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::string ObjectName(const json& spec, LoadContext& ctx) {
  if (spec.contains("name") && !spec["name"].is_string()) ctx.Error("name: expected a text");
  return TextOr(spec, "name", "GameObject");
}

// --- Prefabs and overrides ---

void MergeObject(json& base, const json& over);

void MergeComponents(json& base, const json& over) {
  if (!over.is_array()) return;
  if (!base.is_array()) base = json::array();
  for (auto& oc : over) {
    if (!oc.is_object()) continue;
    bool merged = false;
    for (auto& bc : base)
      if (bc.is_object() && TextOr(bc, "type", "") == TextOr(oc, "type", "")) {
        for (auto& [k, v] : oc.items()) bc[k] = v;
        merged = true;
        break;
      }
    if (!merged) base.push_back(oc);
  }
}

void MergeObject(json& base, const json& over) {
  for (auto& [key, value] : over.items()) {
    if (key == "components") MergeComponents(base["components"], value);
    else if (key == "children") {
      if (!base["children"].is_array()) base["children"] = json::array();
      for (auto& c : value) base["children"].push_back(c);
    } else if (key != "prefab" && key != "override") {
      base[key] = value;
    }
  }
}

json* FindChildSpec(json& spec, const std::string& path) {
  json* current = &spec;
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '/')) {
    json* next = nullptr;
    if ((*current).contains("children") && (*current)["children"].is_array())
      for (auto& c : (*current)["children"])
        if (c.is_object() && TextOr(c, "name", "") == part) {
          next = &c;
          break;
        }
    if (!next) return nullptr;
    current = next;
  }
  return current;
}

// Replaces a prefab instance by the prefab's content merged with the instance.
json ExpandPrefabs(const json& spec, LoadContext& ctx, int depth);

json LoadPrefab(const std::string& name, LoadContext& ctx, int depth) {
  std::string text;
  std::string path = Paths::ScenesDir() + "/prefabs/" + name + ".json";
  if (name.find('/') != std::string::npos || name.find("..") != std::string::npos || !ReadFile(path, text)) {
    ctx.Error("prefab \"" + name + "\" not found");
    return json::object();
  }
  json data = ParseOrNull(text);
  if (!data.is_object()) {
    ctx.Error("prefab \"" + name + "\" is not a JSON object");
    return json::object();
  }
  return ExpandPrefabs(data, ctx, depth + 1);
}

json ExpandPrefabs(const json& spec, LoadContext& ctx, int depth) {
  if (!spec.is_object()) return spec;
  if (depth > kMaxPrefabDepth) {
    ctx.Error("prefabs nested too deeply");
    return json::object();
  }
  json result = spec;
  if (spec.contains("prefab") && spec["prefab"].is_string()) {
    result = LoadPrefab(spec["prefab"].get<std::string>(), ctx, depth);
    MergeObject(result, spec);
  }
  if (result.contains("children") && result["children"].is_array())
    for (auto& child : result["children"]) child = ExpandPrefabs(child, ctx, depth + 1);
  if (spec.contains("override") && spec["override"].is_object())
    for (auto& [path, change] : spec["override"].items()) {
      json* target = FindChildSpec(result, path);
      if (!target) {
        ctx.Error("override of a missing child \"" + path + "\"");
        continue;
      }
      json expanded = ExpandPrefabs(change, ctx, depth + 1);
      MergeObject(*target, expanded);
    }
  return result;
}

// --- Building ---

void ReadTransform(GameObject& object, const json& spec, LoadContext& ctx) {
  std::string err;
  if (spec.contains("position") && !SettingCodec<Vec3>::Read(spec["position"], object.transform.localPosition, ctx, err))
    ctx.Error("position: " + err);
  if (spec.contains("rotation")) {
    const json& r = spec["rotation"];
    if (r.is_number()) object.transform.localEulerAngles.z = r.get<float>();
    else if (!SettingCodec<Vec3>::Read(r, object.transform.localEulerAngles, ctx, err)) ctx.Error("rotation: " + err);
  }
  if (spec.contains("scale")) {
    const json& s = spec["scale"];
    if (s.is_number()) object.transform.localScale = {s.get<float>(), s.get<float>(), 1};
    else if (!SettingCodec<Vec3>::Read(s, object.transform.localScale, ctx, err)) ctx.Error("scale: " + err);
  }
  if (spec.contains("rect")) {
    const json& r = spec["rect"];
    RectTransform rect;
    if (!r.is_object()) {
      ctx.Error("rect: expected an object");
    } else {
      struct Field { const char* name; Vec2* target; };
      Field fields[] = {{"anchorMin", &rect.anchorMin}, {"anchorMax", &rect.anchorMax}, {"pivot", &rect.pivot},
                        {"pos", &rect.anchoredPosition}, {"size", &rect.sizeDelta}};
      for (auto& f : fields)
        if (r.contains(f.name) && !SettingCodec<Vec2>::Read(r[f.name], *f.target, ctx, err))
          ctx.Error(std::string("rect.") + f.name + ": " + err);
      if (r.contains("anchor")) {  // one point for both anchors
        Vec2 a;
        if (SettingCodec<Vec2>::Read(r["anchor"], a, ctx, err)) rect.anchorMin = rect.anchorMax = a;
        else ctx.Error("rect.anchor: " + err);
      }
    }
    object.rect = rect;
  }
}

void ReadComponent(GameObject& object, const json& spec, LoadContext& ctx) {
  if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
    ctx.Error("a component without a \"type\"");
    return;
  }
  const std::string type = spec["type"].get<std::string>();
  const TypeInfo* info = TypeRegistry::Find(type);
  if (!info) {
    ctx.Error("unknown component type \"" + type + "\"");
    return;
  }
  Component* component = object.AddComponentByType(type);
  ctx.object = &object;
  ctx.componentType = type;
  for (auto& [key, value] : spec.items()) {
    if (key == "type") continue;
    if (key == "enabled") {
      if (value.is_boolean()) component->SetEnabled(value.get<bool>());
      else ctx.Error(type + ".enabled: expected true or false");
      continue;
    }
    const SettingInfo* setting = info->FindSetting(key);
    if (!setting) {
      ctx.Error(type + ": unknown setting \"" + key + "\"");
      continue;
    }
    std::string err;
    if (!setting->set(*component, value, ctx, err)) ctx.Error(type + "." + key + ": " + err);
  }
}

void BuildObject(GameObject& object, const json& spec, LoadContext& ctx) {
  ReadTransform(object, spec, ctx);
  if (spec.contains("active")) {
    if (spec["active"].is_boolean()) object.SetActive(spec["active"].get<bool>());
    else ctx.Error("active: expected true or false");
  }
  if (spec.contains("components")) {
    if (!spec["components"].is_array()) ctx.Error("components: expected a list");
    else
      for (auto& c : spec["components"]) ReadComponent(object, c, ctx);
  }
  if (spec.contains("children") && spec["children"].is_array())
    for (auto& childSpec : spec["children"]) {
      if (!childSpec.is_object()) continue;
      GameObject* child = object.AddChild(ObjectName(childSpec, ctx));
      BuildObject(*child, childSpec, ctx);
    }
}

void ResolveDeferred(LoadContext& ctx) {
  for (auto& fn : ctx.deferred) fn();
  ctx.deferred.clear();
}

}  // namespace

// --- LoadContext ---

void LoadContext::Error(const std::string& what) {
  ++errors;
  Log::Error(file + ": " + (object ? object->Path() : std::string("(scene)")) + ": " + what);
}

GameObject* LoadContext::Resolve(const std::string& path, GameObject* from) const {
  if (path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0) {
    GameObject* at = from;
    std::string rest = path;
    while (at && rest.rfind("../", 0) == 0) {
      at = at->parent();
      rest = rest.substr(3);
    }
    if (rest.rfind("./", 0) == 0) rest = rest.substr(2);
    if (!at) return nullptr;
    return rest.empty() || rest == "." ? at : at->Find(rest);
  }
  if (scene) {
    const size_t slash = path.find('/');
    if (GameObject* root = scene->FindRoot(path.substr(0, slash)))
      if (GameObject* found = slash == std::string::npos ? root : root->Find(path.substr(slash + 1))) return found;
  }
  return Engine::Get().FindByPath(path);
}

// --- Scene list ---

namespace SceneList {
namespace {
bool& listLoaded() {
  static bool loaded = false;
  return loaded;
}

std::vector<std::string>& names() {
  static std::vector<std::string> n;
  bool& loaded = listLoaded();
  if (!loaded) {
    loaded = true;
    std::string text;
    std::string path = Paths::ScenesDir() + "/scenes.json";
    json data = ReadFile(path, text) ? ParseOrNull(text) : json();
    if (data.is_object() && data.contains("scenes") && data["scenes"].is_array()) {
      for (auto& s : data["scenes"])
        if (s.is_string()) n.push_back(s.get<std::string>());
    } else {
      Log::Error("Scene list " + path + " is missing or damaged");
    }
  }
  return n;
}
}  // namespace

const std::vector<std::string>& Names() { return names(); }
int IndexOf(const std::string& name) {
  auto& n = names();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i);
  return -1;
}
std::string NameAt(int index) {
  auto& n = names();
  return index >= 0 && index < static_cast<int>(n.size()) ? n[index] : std::string();
}
void Reload() {
  names().clear();
  listLoaded() = false;  // the next call reads the file again
}
}  // namespace SceneList

// --- AsyncLoad ---

AsyncLoad::AsyncLoad(std::string sceneName, int buildIndex, bool synchronous)
    : sceneName_(std::move(sceneName)), buildIndex_(buildIndex), synchronous_(synchronous) {}

bool AsyncLoad::ReadAndParse() {
  std::string path = Paths::ScenesDir() + "/" + sceneName_ + ".json";
  if (stage_ == 0) {
    if (!ReadFile(path, text_)) {
      Log::Error("Scene '" + sceneName_ + "' couldn't be loaded: " + path + " cannot be read");
      return false;
    }
    stage_ = 1;
    progress_ = 0.3f;
    if (!synchronous_) return true;
  }
  if (stage_ == 1) {
    data_ = std::make_shared<json>(ParseOrNull(text_));
    text_.clear();
    if (!data_->is_object()) {
      Log::Error("Scene '" + sceneName_ + "' couldn't be loaded: " + path + " is not a JSON object");
      return false;
    }
    stage_ = 2;
    progress_ = 0.6f;
    if (!synchronous_) return true;
  }
  if (stage_ == 2) {
    stage_ = 3;
    progress_ = 0.9f;  // what remains is building, which happens on activation
  }
  return true;
}

AsyncLoad::Step AsyncLoad::Advance() {
  if (failed_) return Step::Failed;
  if (stage_ < 3 && !ReadAndParse()) {
    failed_ = true;
    return Step::Failed;
  }
  return stage_ == 3 && allowSceneActivation ? Step::Ready : Step::Pending;
}

void AsyncLoad::Activate() {
  Engine& engine = Engine::Get();
  Scene* scene = engine.CreateEmptyScene(sceneName_, buildIndex_);
  SceneLoader::Build(*scene, *data_, sceneName_ + ".json");
  data_.reset();
  progress_ = 1;
  done_ = true;
  Log::Info("Scene loaded: " + sceneName_);
  engine.ActivateNewScene(scene);
}

// --- SceneManager ---

namespace SceneManager {
namespace {
std::shared_ptr<AsyncLoad> Request(const std::string& name, bool synchronous) {
  int index = SceneList::IndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the scene list");
    return nullptr;
  }
  auto load = std::make_shared<AsyncLoad>(name, index, synchronous);
  Engine::Get().RequestSceneLoad(load);
  return load;
}
std::string NameOrLog(int index) {
  std::string name = SceneList::NameAt(index);
  if (name.empty()) Log::Error("Scene with build index " + std::to_string(index) + " couldn't be loaded");
  return name;
}
}  // namespace

void LoadScene(const std::string& name) { Request(name, true); }
void LoadScene(int buildIndex) {
  if (auto name = NameOrLog(buildIndex); !name.empty()) Request(name, true);
}
std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name) { return Request(name, false); }
std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex) {
  auto name = NameOrLog(buildIndex);
  return name.empty() ? nullptr : Request(name, false);
}
std::string ActiveSceneName() {
  Scene* s = Engine::Get().ActiveScene();
  return s ? s->name : std::string();
}
int ActiveSceneIndex() {
  Scene* s = Engine::Get().ActiveScene();
  return s ? s->buildIndex : -1;
}
int sceneCountInBuildSettings() { return static_cast<int>(SceneList::Names().size()); }
}  // namespace SceneManager

// --- SceneLoader ---

namespace SceneLoader {

void Build(Scene& scene, const json& data, const std::string& file) {
  Engine& engine = Engine::Get();
  LoadContext ctx;
  ctx.file = file;
  ctx.scene = &scene;
  engine.BeginSceneBuild();
  if (data.contains("objects") && data["objects"].is_array()) {
    for (auto& raw : data["objects"]) {
      if (!raw.is_object()) continue;
      ctx.object = nullptr;
      json spec = ExpandPrefabs(raw, ctx, 0);
      GameObject* root = scene.CreateRoot(ObjectName(spec, ctx));
      BuildObject(*root, spec, ctx);
    }
  } else {
    ctx.Error("no \"objects\" list");
  }
  ResolveDeferred(ctx);
  engine.EndSceneBuild(&scene);
}

GameObject* InstantiateJson(const json& object, GameObject* parent, const std::string& what) {
  Engine& engine = Engine::Get();
  Scene* scene = parent ? parent->scene() : engine.ActiveScene();
  if (!scene) scene = engine.CreateEmptyScene("Untitled");
  LoadContext ctx;
  ctx.file = what;
  ctx.scene = scene;
  json spec = ExpandPrefabs(object, ctx, 0);
  const std::string name = ObjectName(spec, ctx);
  GameObject* root = parent ? parent->AddChild(name) : scene->CreateRoot(name);
  engine.BeginSceneBuild();
  BuildObject(*root, spec, ctx);
  ResolveDeferred(ctx);
  engine.EndSceneBuild(scene, root);
  return root;
}

GameObject* InstantiatePrefab(const std::string& prefabName, GameObject* parent) {
  return InstantiateJson(json{{"prefab", prefabName}}, parent, "prefab " + prefabName);
}

}  // namespace SceneLoader
