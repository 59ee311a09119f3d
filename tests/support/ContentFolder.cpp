/*
 * Gives a test its own content folder: the constructor builds it and turns the engine's content
 * path to it, and the destructor resets the path and reloads the scene list before deleting the
 * files.
 */
#include "tests/support/ContentFolder.h"

#include <fstream>

#include "platform/core/Paths.h"
#include "platform/core/SceneLoader.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

ContentFolder::ContentFolder(const std::string& prefix) : dir_(TestTempPath(prefix)) {
  // Clears leftovers under the same name, so the folder starts empty.
  fs::remove_all(dir_);
  fs::create_directories(dir_ / "scenes" / "prefabs");
  Paths::SetContentDir(dir_.string());
}

ContentFolder::~ContentFolder() {
  Paths::SetContentDir("");
  SceneList::Reload();
  fs::remove_all(dir_);
}

void ContentFolder::Write(const std::string& file, const std::string& text) const {
  std::ofstream(Path(file), std::ios::binary) << text;
}
