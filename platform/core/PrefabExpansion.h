// Prefab instances replaced by the prefab's content merged with the instance's
// own fields and overrides (the format is described in SceneLoader.h). Pure
// data work on JSON: it touches no engine state and keeps its error lines in a
// list instead of logging them, so a worker thread may expand a scene while a
// frame runs, and the lines are logged when the scene is built.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FileStamp.h"

namespace PrefabExpansion {

// Prefabs are read from `scenesDir`/prefabs/NAME.json; each file read is
// added to `read` once, with its stamp from before it was read.
nlohmann::json Expand(nlohmann::json desc, const std::string& scenesDir, std::vector<std::string>& errors,
                      std::vector<SourceFile>& read);

// Reads a scene or prefab file: null when it cannot be read or is not JSON
// (text nested deeper than any real file reads as damaged too).
bool ReadFile(const std::string& path, std::string& out);
nlohmann::json ParseOrNull(const std::string& text);

}  // namespace PrefabExpansion
