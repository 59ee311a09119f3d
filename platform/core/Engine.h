// The engine: the frame loop, the loaded scenes, the life moments of every
// component, routines, scheduled calls, deferred destruction and scene loads.
// One per process, like the class-wide state of the game that it serves.
//
// Frame order (Engine::Frame):
//   input -> interface events -> fixed steps (FixedUpdate, physics) -> Update
//   -> routines and scheduled calls -> animators and tweens -> draw
//   -> end-of-frame routines -> deferred destruction and scene loads
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

class AsyncLoad;
struct RoutineEntry;
struct ScheduledCall;

class Engine {
 public:
  static Engine& Get();
  // Destroys every scene and puts the engine back to its process-start state.
  static void Shutdown();

  // One frame of `unscaledDt` real (or simulated) seconds.
  void Frame(float unscaledDt);

  // --- Scenes ---
  std::vector<Scene*> LoadedScenes();  // in load order, the kept-alive scene last
  Scene* ActiveScene() const;
  Scene* KeptAliveScene();
  Scene* CreateEmptyScene(std::string name, int buildIndex = -1);
  // Requests a load that replaces every scene object not kept alive; carried
  // out at the end of the frame.
  void RequestSceneLoad(std::shared_ptr<AsyncLoad> load);
  void DontDestroyOnLoad(GameObject* object);

  // Called by the scene loader once a new scene's objects exist.
  void ActivateNewScene(Scene* scene);

  // --- Finding ---
  GameObject* FindByName(std::string_view objectName) const;
  GameObject* FindByPath(std::string_view path) const;  // "Root/Child/..." from a scene root
  template <class T>
  T* FindObjectOfType() const;

  // --- Life moments ---
  void SetActive(GameObject& object, bool active);
  void SetEnabled(Component& component, bool enabled);
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void ApplicationPause(bool paused);
  void ApplicationQuit();
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }
  Component* AttachComponent(GameObject& object, std::shared_ptr<Component> component);

  // --- Routines and scheduled calls ---
  RoutineRef StartRoutine(Component& owner, Routine routine, std::string name);
  void StopRoutines(Component& owner, std::string_view name);  // empty name: all
  void StopRoutine(uint64_t id);
  bool IsRoutineRunning(uint64_t id) const;
  void ScheduleCall(Component& owner, std::string_view op, float delay);
  void CancelCalls(Component& owner, std::string_view op);  // empty op: all
  bool HasCall(const Component& owner, std::string_view op) const;

  // --- Systems and notifications ---
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  // The registered system of type T (built-in systems always exist).
  template <class T>
  T* GetSystem() const {
    return static_cast<T*>(FindSystem([](EngineSystem* s) { return dynamic_cast<T*>(s) != nullptr; }));
  }
  EngineSystem* FindSystem(const std::function<bool(EngineSystem*)>& match) const;
  // Called after each new scene's objects are created and enabled; dropped
  // when the owner is destroyed.
  void AddSceneLoadedListener(Component& owner, std::function<void(Scene&)> listener);
  void AddQuitListener(std::function<void()> listener);
  void AddPauseListener(std::function<void(bool)> listener);

  // Collects a new scene's components so that all of them are created before
  // any starts (the loader brackets creation with these).
  void BeginSceneBuild();
  // With `onlyRoot`, only that object's tree comes alive (objects made at run time).
  void EndSceneBuild(Scene* scene, GameObject* onlyRoot = nullptr);

 private:
  Engine();
  ~Engine();
  void RunFixedSteps();
  void RunStarts();
  void RunUpdates();
  void RunRoutines(bool endOfFrame);
  void RunScheduledCalls();
  void FlushDestroyed();
  void RunPendingLoad();
  void UnloadScenes();
  void FreeObjectTree(GameObject& object);
  void Resume(RoutineEntry& entry);
  void Stop(RoutineEntry& entry);
  bool IsDue(const RoutineEntry& entry, bool endOfFrame) const;

  // Lifecycle.cpp
  void Enable(GameObject& object);
  void Disable(GameObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void AwakeComponent(Component& c);
  void QueueStart(Component& c);
  void CollectComponents(GameObject& object, std::vector<Component*>& out, bool activeOnly);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool quitRequested_ = false;
};

template <class T>
T* Engine::FindObjectOfType() const {
  for (Scene* scene : const_cast<Engine*>(this)->LoadedScenes())
    for (auto& root : scene->roots)
      if (T* found = root->GetComponentInChildren<T>(false)) return found;
  return nullptr;
}

// Unity-style conveniences used all over the game code.
inline GameObject* FindObject(std::string_view name) { return Engine::Get().FindByName(name); }
template <class T>
T* FindObjectOfType() { return Engine::Get().FindObjectOfType<T>(); }
void Destroy(GameObject* object);
void DontDestroyOnLoad(GameObject* object);
