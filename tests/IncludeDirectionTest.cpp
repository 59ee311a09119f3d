// The calls between folders go one way: platform/ knows nothing of the game,
// and a game folder includes only folders on floors below its own (the
// folders' README files say the same for each). A circle would tie the
// folders into one, and a second front end would have to take all of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Higher floors may include lower ones, never the other way, nor a
// neighbour on the same floor.
const std::map<std::string, int> kGameFloors = {
    {"play", 5}, {"menus", 4}, {"fx", 4}, {"ads", 3}, {"shop", 2},
    {"promo", 2}, {"sound", 1}, {"progress", 0},
};

struct Include {
  std::string file;    // relative to the source folder
  std::string target;  // as written
};

std::vector<Include> IncludesBelow(const std::string& folder) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> found;
  const fs::path root = SPINNER_SOURCE_DIR;
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, kInclude))
        found.push_back({fs::relative(entry.path(), root).generic_string(), m[1]});
  }
  return found;
}

std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }

TEST(IncludeDirection, PlatformIncludesNoGameFolder) {
  std::string wrong;
  for (const Include& inc : IncludesBelow("platform"))
    if (kGameFloors.count(TopFolder(inc.target))) wrong += "\n  " + inc.file + " -> " + inc.target;
  EXPECT_TRUE(wrong.empty()) << "platform/ includes the game:" << wrong;
}

TEST(IncludeDirection, GameFoldersIncludeOnlyLowerFloors) {
  std::string wrong;
  for (const auto& [folder, floor] : kGameFloors) {
    if (!fs::exists(fs::path(SPINNER_SOURCE_DIR) / folder)) {
      ADD_FAILURE() << folder << "/ is in the floor table but not in the tree";
      continue;
    }
    for (const Include& inc : IncludesBelow(folder)) {
      const std::string target = TopFolder(inc.target);
      auto it = kGameFloors.find(target);
      if (it == kGameFloors.end() || target == folder) continue;
      if (it->second >= floor) wrong += "\n  " + inc.file + " -> " + inc.target;
    }
  }
  EXPECT_TRUE(wrong.empty()) << "includes that run up or sideways:" << wrong;
}

}  // namespace
