// Build plans of scene files, made once per run and kept: the game's scene and
// prefab files are content that ships with the program and does not change
// while it runs, so reading, parsing and expanding them again at every load
// would only repeat work. A worker thread can make them ahead of the first
// load; a plan asked for before the worker got to it is made on the spot.
// Each use checks the stamps of the files a plan was made from (a few stat
// calls) and makes it again when one changed. Switching the scene folder
// (SceneList::Reload) or a reset forgets them all.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/BuildPlan.h"

namespace ScenePlanCache {

// The plan of the scene file at `path` (prefabs read from `scenesDir`).
std::shared_ptr<const ScenePlan> Scene(const std::string& path, const std::string& scenesDir);
// Makes the plans of these scene files and of instances of these prefabs on
// threads side by side, and returns when all are made.
void PrepareNow(const std::vector<std::string>& paths, const std::string& scenesDir,
                const std::vector<std::string>& prefabNames = {});
// Queues these scene files for a worker thread, in order.
void PrepareInBackground(const std::vector<std::string>& paths, const std::string& scenesDir);
// The plan of an instance of the prefab NAME made at run time.
std::shared_ptr<const RootPlan> Prefab(const std::string& name, const std::string& scenesDir);
// Stops the worker and forgets every plan.
void Clear();

}  // namespace ScenePlanCache
