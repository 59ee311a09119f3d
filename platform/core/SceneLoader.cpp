/*
 * Turns scene and prefab plans into live objects and steps scene loads through their stages. A
 * load begins in SceneManager, which checks the name against SceneList and hands an AsyncLoad to
 * the engine; Advance moves it on until it is Ready, and Activate then builds its plan into a
 * fresh scene. Builds keep one order: BeginSceneBuild, instantiate, run the deferred functions,
 * EndSceneBuild. Plans for scene files and named prefabs come from ScenePlanCache, while JSON
 * passed in directly is planned on the spot.
 */
#include "platform/core/SceneLoader.h"

#include <filesystem>
#include <set>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/PrefabExpansion.h"
#include "platform/core/ScenePlanCache.h"
#include "platform/core/SettingCodec.h"

namespace {

// Called once the build's objects exist, so work put off while reading one object can reach
// another that comes later in the file.
void ResolveDeferred(LoadContext& ctx) {
  for (auto& fn : ctx.deferred) fn();
  ctx.deferred.clear();
}

std::string ScenePath(const std::string& sceneName) { return Paths::ScenesDir() + "/" + sceneName + ".json"; }

// The prefabs that no scene of the list includes: the ones the game makes at
// run time (list entries, pop-up parts), each worth a plan made ahead.
std::vector<std::string> RunTimePrefabs(const std::vector<std::string>& scenePaths, const std::string& dir) {
  std::set<std::string> included;
  for (auto& path : scenePaths)
    for (auto& file : ScenePlanCache::Scene(path, dir)->sources) included.insert(file.path);
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a missing prefabs folder ends the loop and gives an empty list instead of
  // throwing.
  for (std::filesystem::directory_iterator it(dir + "/prefabs", ec), end; !ec && it != end; it.increment(ec)) {
    const auto& file = it->path();
    if (file.extension() == ".json" && !included.count(file.string())) names.push_back(file.stem().string());
  }
  return names;
}

// Builds one root's plan as a new root of `scene` (or a child of `parent`)
// and brings it alive.
GameObject* BuildRoot(const RootPlan& plan, Scene& scene, GameObject* parent, const std::string& what) {
  Engine& engine = Engine::Get();
  LoadContext ctx;
  ctx.file = what;
  ctx.scene = &scene;
  BuildPlan::LogRootErrors(plan, ctx);
  GameObject* root = parent ? parent->AddChild(plan.object.name) : scene.CreateRoot(plan.object.name);
  engine.BeginSceneBuild();
  BuildPlan::Instantiate(*root, plan.object, ctx);
  ResolveDeferred(ctx);
  engine.EndSceneBuild(&scene, root);
  return root;
}

}  // namespace

// --- LoadContext ---

void LoadContext::Error(const std::string& what) {
  ++errors;
  Log::Error(file + ": " + (object ? object->Path() : std::string("(scene)")) + ": " + what);
}

// Paths starting with "./" or "../" are taken from `from`, others from the scene's roots. For
// "../Door/Knob", one step up leaves "Door/Knob" to find below the parent; "../" alone gives the
// parent itself, and climbing past the top gives null.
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
    // "Hall/Door" looks for a root "Hall", then "Door" below it; without a slash the whole path is
    // the root's name. A miss falls through to the engine-wide search.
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
    // Set before reading, so a damaged file is reported once and the list stays empty until
    // Reload.
    loaded = true;
    std::string text;
    std::string path = Paths::ScenesDir() + "/scenes.json";
    json data = PrefabExpansion::ReadFile(path, text) ? PrefabExpansion::ParseOrNull(text) : json();
    if (data.is_object() && data.contains("scenes") && data["scenes"].is_array()) {
      // Entries that are not strings are skipped and take no index: ["A", 5, "B"] puts B at 1.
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
  ScenePlanCache::Clear();  // the plans were made from the folder's files
  // Must come before the flag is cleared: names() called after that would read the file, and
  // clear() would then empty the fresh list with the flag set again.
  names().clear();
  listLoaded() = false;  // the next call reads the file again
}
}  // namespace SceneList

// --- AsyncLoad ---

AsyncLoad::AsyncLoad(std::string sceneName, int buildIndex, bool synchronous)
    : sceneName_(std::move(sceneName)), buildIndex_(buildIndex), synchronous_(synchronous) {}

// Moves one stage per call for an asynchronous load, with progress 0.3, 0.6 and 0.9, while a
// synchronous one falls through all of them in a single call. False means the load has failed and
// the reason is logged.
bool AsyncLoad::ReadAndParse() {
  const std::string path = ScenePath(sceneName_);
  if (stage_ == 0) {
    plan_ = ScenePlanCache::Scene(path, Paths::ScenesDir());
    if (plan_->status == ScenePlan::Status::Unreadable) {
      Log::Error("Scene '" + sceneName_ + "' couldn't be loaded: " + path + " cannot be read");
      return false;
    }
    stage_ = 1;
    progress_ = 0.3f;
    if (!synchronous_) return true;
  }
  if (stage_ == 1) {
    if (plan_->status == ScenePlan::Status::NotAnObject) {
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

// A failure is final: later calls return Failed without trying again. A load at stage 3 stays
// Pending for as long as allowSceneActivation is off.
AsyncLoad::Step AsyncLoad::Advance() {
  if (failed_) return Step::Failed;
  if (stage_ < 3 && !ReadAndParse()) {
    failed_ = true;
    return Step::Failed;
  }
  return stage_ == 3 && allowSceneActivation ? Step::Ready : Step::Pending;
}

// Needs the plan that the stages left in plan_, so it may run only after Advance has returned
// Ready, and only once, since the plan is let go here.
void AsyncLoad::Activate() {
  Engine& engine = Engine::Get();
  Scene* scene = engine.CreateEmptyScene(sceneName_, buildIndex_);
  SceneLoader::Build(*scene, *plan_, sceneName_ + ".json");
  plan_.reset();
  progress_ = 1;
  // Set before ActivateNewScene, so code run from there already sees this load as finished.
  done_ = true;
  Log::Info("Scene loaded: " + sceneName_);
  engine.ActivateNewScene(scene);
}

// --- SceneManager ---

namespace SceneManager {
namespace {
// Null when the name is not in the scene list, so callers of LoadSceneAsync must check the result
// before using it.
std::shared_ptr<AsyncLoad> Request(const std::string& name, bool synchronous) {
  int index = SceneList::IndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the scene list");
    return nullptr;
  }
  auto load = std::make_shared<AsyncLoad>(name, index, synchronous);
  // An asynchronous load's plan is made on the worker while frames go on.
  if (!synchronous) ScenePlanCache::PrepareInBackground({ScenePath(name)}, Paths::ScenesDir());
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
void PrepareAll() {
  const std::string dir = Paths::ScenesDir();
  std::vector<std::string> paths;
  for (auto& name : SceneList::Names()) paths.push_back(ScenePath(name));
  // Scenes go first because RunTimePrefabs reads the sources of their plans to tell which prefabs
  // are left over.
  ScenePlanCache::PrepareNow(paths, dir);
  ScenePlanCache::PrepareNow({}, dir, RunTimePrefabs(paths, dir));
  // Only the scenes' own roots are warmed, not the plans of the run-time prefabs.
  for (auto& path : paths)
    for (auto& root : ScenePlanCache::Scene(path, dir)->roots) BuildPlan::Warm(root.object);
#ifdef __GLIBC__
  malloc_trim(0);  // the parsed files are gone; the threads' heaps give their pages back
#endif
}
}  // namespace SceneManager

// --- SceneLoader ---

namespace SceneLoader {

void Build(Scene& scene, const ScenePlan& plan, const std::string& file) {
  Engine& engine = Engine::Get();
  LoadContext ctx;
  ctx.file = file;
  ctx.scene = &scene;
  engine.BeginSceneBuild();
  for (auto& root : plan.roots) {
    // Cleared so that errors from this root's plan are reported under "(scene)" and not under an
    // object left from the root before.
    ctx.object = nullptr;
    BuildPlan::LogRootErrors(root, ctx);
    BuildPlan::Instantiate(*scene.CreateRoot(root.object.name), root.object, ctx);
  }
  if (!plan.hasObjectList) ctx.Error("no \"objects\" list");
  // After the loop over all roots, so that one root may refer to another whatever their order.
  ResolveDeferred(ctx);
  engine.EndSceneBuild(&scene);
}

void Build(Scene& scene, const json& data, const std::string& file) {
  Build(scene, BuildPlan::Scene(data, Paths::ScenesDir()), file);
}

// Plans the object anew on each call; InstantiatePrefab asks the cache instead, which suits
// content made repeatedly.
GameObject* InstantiateJson(const json& object, GameObject* parent, const std::string& what) {
  Engine& engine = Engine::Get();
  Scene* scene = parent ? parent->scene() : engine.ActiveScene();
  if (!scene) scene = engine.CreateEmptyScene("Untitled");
  return BuildRoot(BuildPlan::Root(object, Paths::ScenesDir()), *scene, parent, what);
}

GameObject* InstantiatePrefab(const std::string& prefabName, GameObject* parent) {
  Engine& engine = Engine::Get();
  Scene* scene = parent ? parent->scene() : engine.ActiveScene();
  // With neither a parent's scene nor an active one, an empty scene is made to hold the new root.
  if (!scene) scene = engine.CreateEmptyScene("Untitled");
  auto plan = ScenePlanCache::Prefab(prefabName, Paths::ScenesDir());
  return BuildRoot(*plan, *scene, parent, "prefab " + prefabName);
}

}  // namespace SceneLoader
