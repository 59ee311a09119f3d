// Where the game's files are: the content folder (scenes, assets) that ships
// with the program, and the persistent data folder of the player.
#pragma once
#include <string>

namespace Paths {

// Content: SPINNER_CONTENT_DIR if set, else <exe>/../share/spinner when
// installed, else the source tree the program was built from.
const std::string& ContentDir();
void SetContentDir(std::string dir);
std::string ScenesDir();
std::string AssetsDir();

// Persistent data: --data-dir, else $XDG_DATA_HOME/spinner, else ~/.local/share/spinner.
const std::string& DataDir();
void SetDataDir(std::string dir);
std::string DefaultDataDir();

}  // namespace Paths
