// Scenes as data: the ordered scene list (scenes/scenes.json) and one JSON file
// per scene (scenes/NAME.json), with prefabs (scenes/prefabs/NAME.json) so that
// repeated objects are written once. A fault in a file (unknown component type,
// unknown setting, wrong value type, broken reference) is logged with the file,
// the object path and what is wrong; the rest of the scene still loads.
//
// Object:   {"name", "active", "position", "rotation", "scale", "rect",
//            "components": [{"type": T, "enabled": b, SETTING: value...}],
//            "children": [...], "prefab": NAME, "override": {"Child/Path": {...}}}
// A prefab instance is the prefab's object merged with the instance's fields:
// components of the same type merge their settings, new ones and children are added.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class GameObject;
class Scene;
struct ScenePlan;

namespace SceneList {
const std::vector<std::string>& Names();
int IndexOf(const std::string& name);  // -1 when absent
std::string NameAt(int index);         // empty when out of range
void Reload();
}  // namespace SceneList

// A scene load in progress: read, parsed, built. Synchronous loads do it all
// at the end of the frame they were asked in; asynchronous ones one stage a
// frame, their file read and planned on a worker thread from the request on.
// Each file is read and planned once per run (ScenePlanCache.h).
class AsyncLoad {
 public:
  enum class Step { Pending, Ready, Failed };
  AsyncLoad(std::string sceneName, int buildIndex, bool synchronous);

  const std::string& sceneName() const { return sceneName_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;

  // Engine side: advances one stage; Ready once the scene can replace the old one.
  Step Advance();
  void Activate();

 private:
  bool ReadAndParse();
  std::string sceneName_;
  int buildIndex_;
  bool synchronous_;
  int stage_ = 0;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  std::shared_ptr<const ScenePlan> plan_;
};

namespace SceneManager {
// Both forms are carried out at the end of the current frame.
void LoadScene(const std::string& name);
void LoadScene(int buildIndex);
std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
std::string ActiveSceneName();
int ActiveSceneIndex();
int sceneCountInBuildSettings();
// Makes the build plans of every scene in the list and of the prefabs made at
// run time (threads side by side), and loads the art and clips they name, so
// that no load reads or parses a file in its frame.
void PrepareAll();
}  // namespace SceneManager

namespace SceneLoader {
// Builds a scene's objects from parsed data (or its plan) into `scene` and
// brings them alive.
void Build(Scene& scene, const nlohmann::json& data, const std::string& file);
void Build(Scene& scene, const ScenePlan& plan, const std::string& file);
// Builds a prefab under `parent` (or as a root of the active scene) at run time.
GameObject* InstantiatePrefab(const std::string& prefabName, GameObject* parent);
// Builds objects from a JSON object description (used by tests and tools).
GameObject* InstantiateJson(const nlohmann::json& object, GameObject* parent, const std::string& what);
}  // namespace SceneLoader
