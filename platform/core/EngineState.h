// The Engine's private state, shared by its implementation files only.
#pragma once
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/SceneLoader.h"

struct RoutineEntry {
  uint64_t id = 0;
  std::string name;
  Handle<Component> owner;
  Routine::Handle handle;
  bool running = false;
  bool dead = false;
};

struct ScheduledCall {
  Handle<Component> owner;
  std::string op;
  double due = 0;
  bool dead = false;
};

// The owner is tested before each call, and entries whose owner is gone are erased after the next
// scene activation.
struct SceneLoadedListener {
  Handle<Component> owner;
  std::function<void(Scene&)> fn;
};

struct Engine::Impl {
  std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
  std::unique_ptr<Scene> keptAlive;
  // A disabled component stays listed until the end of a pass, so a reader must check
  // enabledNotified_ as RunUpdates does.
  std::vector<Handle<Component>> updating;
  std::vector<Handle<Component>> fixedUpdating;
  std::vector<Handle<Component>> startQueue;
  std::vector<std::unique_ptr<RoutineEntry>> routines;
  std::unordered_set<uint64_t> liveRoutines;
  // Starts at 1, apart from the 0 of an unset RoutineEntry.
  uint64_t nextRoutineId = 1;
  std::vector<ScheduledCall> calls;
  std::vector<Handle<GameObject>> objectsToDestroy;
  std::vector<Handle<Component>> componentsToDestroy;
  // Call order within each phase: the built-in systems by ascending order, then those from
  // AddSystem as they came.
  std::vector<EngineSystem*> systems;
  std::vector<std::unique_ptr<EngineSystem>> ownedSystems;  // built-in, created with the engine
  std::vector<SceneLoadedListener> sceneLoaded;
  std::vector<std::function<void()>> quitListeners;
  std::vector<std::function<void(bool)>> pauseListeners;
  std::vector<std::shared_ptr<AsyncLoad>> pendingLoads;
  int buildDepth = 0;
  // Game time not yet used by fixed steps; less than one step remains after RunFixedSteps when the
  // step is positive.
  double fixedAccumulator = 0;
};
