/*
 * Works in two phases: JSON becomes a tree of plans, and the plans are later built into game
 * objects. SceneFile reads and parses, Scene plans each root, Root expands prefabs, and Object
 * recurses through the children. Mistakes found while planning are stored as text in the plan,
 * since logging needs the LoadContext that only Instantiate and LogRootErrors receive. Warm may
 * run between the phases, and Instantiate then walks the same tree, parents before children.
 */
#include "platform/core/BuildPlan.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/PrefabExpansion.h"
#include "platform/core/SettingCodec.h"

namespace {

// A value of the wrong type gives the fallback just as a missing key does, so callers that want an
// error must check the type themselves.
std::string TextOr(const json& desc, const char* key, const std::string& fallback) {
  auto it = desc.find(key);
  return it != desc.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Out of line: GCC 12 misreads short literals copied into a vector of strings.
[[gnu::noinline]] void Note(ObjectPlan& plan, std::string line) { plan.errors.push_back(std::move(line)); }

void PlanName(ObjectPlan& plan, const json& desc) {
  // Kept apart from plan.errors because it is logged while the context still points at the parent,
  // before this object exists.
  if (desc.contains("name") && !desc["name"].is_string()) plan.nameError = "name: expected a text";
  plan.name = TextOr(desc, "name", "GameObject");
}

// Vectors read without a scene: their readers use no context.
template <class V>
bool ReadVector(const json& j, V& out, std::string& err) {
  LoadContext unused;
  return SettingCodec<V>::Read(j, out, unused, err);
}

void PlanRect(ObjectPlan& plan, const json& r) {
  // Fields the description leaves out keep RectTransform's defaults. The rect is stored even after
  // an error, so the object still gets one.
  RectTransform rect;
  std::string err;
  if (!r.is_object()) {
    Note(plan, "rect: expected an object");
  } else {
    struct Field { const char* name; Vec2* target; };
    Field fields[] = {{"anchorMin", &rect.anchorMin}, {"anchorMax", &rect.anchorMax}, {"pivot", &rect.pivot},
                      {"pos", &rect.anchoredPosition}, {"size", &rect.sizeDelta}};
    for (auto& f : fields)
      if (r.contains(f.name) && !ReadVector(r[f.name], *f.target, err))
        Note(plan, std::string("rect.") + f.name + ": " + err);
    // Read after anchorMin and anchorMax, so it overrides both: an anchor of (0.5, 0.5) beside an
    // anchorMin of (0, 0) ends with both at (0.5, 0.5).
    if (r.contains("anchor")) {  // one point for both anchors
      Vec2 a;
      if (ReadVector(r["anchor"], a, err)) rect.anchorMin = rect.anchorMax = a;
      else Note(plan, "rect.anchor: " + err);
    }
  }
  plan.rect = rect;
}

void PlanTransform(ObjectPlan& plan, const json& desc) {
  Transform& t = plan.transform;
  std::string err;
  if (desc.contains("position") && !ReadVector(desc["position"], t.localPosition, err))
    Note(plan, "position: " + err);
  if (desc.contains("rotation")) {
    const json& r = desc["rotation"];
    // A bare number turns about z only: 90 sets z to 90 and leaves x and y at their defaults.
    if (r.is_number()) t.localEulerAngles.z = r.get<float>();
    else if (!ReadVector(r, t.localEulerAngles, err)) Note(plan, "rotation: " + err);
  }
  if (desc.contains("scale")) {
    const json& s = desc["scale"];
    // A bare number scales x and y but not z: 2 becomes (2, 2, 1).
    if (s.is_number()) t.localScale = {s.get<float>(), s.get<float>(), 1};
    else if (!ReadVector(s, t.localScale, err)) Note(plan, "scale: " + err);
  }
  if (desc.contains("rect")) PlanRect(plan, desc["rect"]);
}

ComponentPlan PlanComponent(const json& desc) {
  ComponentPlan plan;
  // On both early returns type stays null, which tells BuildComponent to log the error and add
  // nothing.
  if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string()) {
    plan.error = "a component without a \"type\"";
    return plan;
  }
  const std::string type = desc["type"].get<std::string>();
  const TypeInfo* info = TypeRegistry::Find(type);
  if (!info) {
    plan.error = "unknown component type \"" + type + "\"";
    return plan;
  }
  plan.type = info;
  for (auto& [key, value] : desc.items()) {
    if (key == "type") continue;
    // Each step carries one outcome: a setting, an enabled flag of 0 or 1, or an error. A bad
    // "enabled" value leaves the flag at -1, so BuildComponent falls through to the error.
    ComponentPlan::Step step;
    if (key == "enabled") {
      if (value.is_boolean()) step.enabled = value.get<bool>() ? 1 : 0;
      else step.error = type + ".enabled: expected true or false";
    } else if (const SettingInfo* setting = info->FindSetting(key)) {
      step.setting = setting;
      step.value = value;
    } else {
      step.error = type + ": unknown setting \"" + key + "\"";
    }
    plan.steps.push_back(std::move(step));
  }
  return plan;
}

void BuildComponent(GameObject& object, const ComponentPlan& plan, LoadContext& ctx) {
  if (!plan.type) {
    ctx.Error(plan.error);
    return;
  }
  Component* component = object.AddComponentOfType(*plan.type);
  for (auto& step : plan.steps) {
    if (step.setting) {
      // A setting that fails to read is logged and the remaining steps still run, so one bad value
      // does not cost the component its other settings.
      std::string err;
      if (!step.setting->set(*component, step.value, ctx, err))
        ctx.Error(plan.type->name + "." + step.setting->name + ": " + err);
    } else if (step.enabled >= 0) {
      component->SetEnabled(step.enabled == 1);
    } else {
      ctx.Error(step.error);
    }
  }
}

}  // namespace

namespace BuildPlan {

ObjectPlan Object(const json& desc) {
  ObjectPlan plan;
  PlanName(plan, desc);
  PlanTransform(plan, desc);
  if (desc.contains("active")) {
    if (desc["active"].is_boolean()) plan.active = desc["active"].get<bool>();
    else Note(plan, "active: expected true or false");
  }
  if (desc.contains("components")) {
    if (!desc["components"].is_array()) Note(plan, "components: expected a list");
    else
      for (auto& c : desc["components"]) plan.components.push_back(PlanComponent(c));
  }
  if (desc.contains("children") && desc["children"].is_array())
    for (auto& child : desc["children"])
      if (child.is_object()) plan.children.push_back(Object(child));
  return plan;
}

RootPlan Root(json desc, const std::string& scenesDir) {
  RootPlan root;
  json expanded = PrefabExpansion::Expand(std::move(desc), scenesDir, root.expansionErrors, root.sources);
  root.object = Object(expanded);
  return root;
}

ScenePlan Scene(json data, const std::string& scenesDir) {
  ScenePlan plan;
  if (!data.is_object()) {
    plan.status = ScenePlan::Status::NotAnObject;
    return plan;
  }
  auto objects = data.find("objects");
  plan.hasObjectList = objects != data.end() && objects->is_array();
  // The description is taken by value, so each root can be moved out of it instead of copied.
  if (plan.hasObjectList)
    for (auto& raw : *objects)
      if (raw.is_object()) plan.roots.push_back(Root(std::move(raw), scenesDir));
  // A prefab used by several roots is listed once, with the stamp from the first root that used
  // it.
  for (auto& root : plan.roots)
    for (auto& file : root.sources)
      if (std::none_of(plan.sources.begin(), plan.sources.end(), [&](auto& f) { return f.path == file.path; }))
        plan.sources.push_back(file);
  return plan;
}

ScenePlan SceneFile(const std::string& path, const std::string& scenesDir) {
  // Stamped before the read, so a file changed in between carries the older stamp and not one for
  // text that was never read.
  SourceFile file{path, FileStamp::Of(path)};
  std::string text;
  ScenePlan plan;
  if (!PrefabExpansion::ReadFile(path, text)) plan.status = ScenePlan::Status::Unreadable;
  else plan = Scene(PrefabExpansion::ParseOrNull(text), scenesDir);
  // The scene file goes first, and is listed even when it could not be read or parsed, so sources
  // is never empty here.
  plan.sources.insert(plan.sources.begin(), std::move(file));
  return plan;
}

// Follows the same steps Instantiate will run, passing each warm function the value its setting
// will later read.
void Warm(const ObjectPlan& plan) {
  for (auto& c : plan.components)
    for (auto& step : c.steps)
      if (step.setting && step.setting->warm) step.setting->warm(step.value);
  for (auto& child : plan.children) Warm(child);
}

void Instantiate(GameObject& object, const ObjectPlan& plan, LoadContext& ctx) {
  // Every line about this object names its path, not "(scene)" nor the
  // sibling built before it.
  ctx.object = &object;
  object.transform = plan.transform;
  if (plan.rect) object.rect = plan.rect;
  for (auto& e : plan.errors) ctx.Error(e);
  // Set before the components and children are added, so they join an object whose active flag is
  // already decided. Without a flag in the plan the object's own state stays.
  if (plan.active) object.SetActive(*plan.active);
  for (auto& c : plan.components) BuildComponent(object, c, ctx);
  for (auto& childPlan : plan.children) {
    // Needed on every pass, since building the previous child left the context pointing at that
    // child or one of its descendants.
    ctx.object = &object;  // a child's name is reported at its parent, where it is written
    if (!childPlan.nameError.empty()) ctx.Error(childPlan.nameError);
    GameObject* child = object.AddChild(childPlan.name);
    Instantiate(*child, childPlan, ctx);
  }
}

// Covers what Instantiate leaves out for a root: it logs nameError only for children, and it is
// handed a root object that already exists.
void LogRootErrors(const RootPlan& root, LoadContext& ctx) {
  for (auto& e : root.expansionErrors) ctx.Error(e);
  if (!root.object.nameError.empty()) ctx.Error(root.object.nameError);
}

}  // namespace BuildPlan
