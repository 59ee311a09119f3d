// What building a scene's objects does, worked out once from their expanded
// descriptions: names, transforms, component types and setting readers found,
// values checked, and the error lines a build logs, in the order and at the
// places it logs them. Making a plan touches no engine state (a worker thread
// may make one); building from it creates the objects and reads each setting
// into its fresh component, exactly as building from the description does.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FileStamp.h"
#include "platform/core/Transform.h"

class GameObject;
struct LoadContext;
struct SettingInfo;
struct TypeInfo;

struct ComponentPlan {
  // One field of the component's description, in the description's order.
  struct Step {
    const SettingInfo* setting = nullptr;  // read `value` into this setting
    nlohmann::json value;
    int enabled = -1;   // 0 or 1: switch the component off or on
    std::string error;  // otherwise: the line to log
  };
  const TypeInfo* type = nullptr;  // null: nothing is added, `error` is logged
  std::string error;
  std::vector<Step> steps;
};

struct ObjectPlan {
  std::string name;
  std::string nameError;  // logged before the object is made
  Transform transform;
  std::optional<RectTransform> rect;
  std::optional<bool> active;
  std::vector<std::string> errors;  // transform, active flag, component list
  std::vector<ComponentPlan> components;
  std::vector<ObjectPlan> children;
};

// One root object of a scene with the lines its prefab expansion left.
struct RootPlan {
  std::vector<std::string> expansionErrors;
  ObjectPlan object;
  std::vector<SourceFile> sources;  // the prefab files it was made from
};

struct ScenePlan {
  enum class Status { Ready, Unreadable, NotAnObject };
  Status status = Status::Ready;
  bool hasObjectList = false;
  std::vector<RootPlan> roots;
  std::vector<SourceFile> sources;  // the scene file and every prefab file
};

namespace BuildPlan {

// `desc` is an object description with its prefabs expanded.
ObjectPlan Object(const nlohmann::json& desc);
// A description as written: prefabs expanded from `scenesDir`, then planned.
RootPlan Root(nlohmann::json desc, const std::string& scenesDir);
// A scene file's parsed content (its sources are its prefab files).
ScenePlan Scene(nlohmann::json data, const std::string& scenesDir);
// A scene file: read, parsed and planned.
ScenePlan SceneFile(const std::string& path, const std::string& scenesDir);

// Fills the caches that the plan's setting readers load files into (see
// SettingInfo::warm); main thread.
void Warm(const ObjectPlan& plan);

// Builds the plan into `object` (fresh, as a plan assumes) and below it.
void Instantiate(GameObject& object, const ObjectPlan& plan, LoadContext& ctx);
// Logs what a root's expansion and name left (before the root is made).
void LogRootErrors(const RootPlan& root, LoadContext& ctx);

}  // namespace BuildPlan
