/*
 * Works out the content and data folders when first asked and remembers them. An empty stored path
 * means not decided yet, so a folder set beforehand skips the search.
 */
#include "platform/core/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace Paths {
namespace {
std::string& content() {
  static std::string c;
  return c;
}
std::string& data() {
  static std::string d;
  return d;
}

std::string FindContentDir() {
  if (const char* env = std::getenv("SPINNER_CONTENT_DIR"); env && *env) return env;
  std::error_code ec;
  // Linux's link to the running program; where it cannot be read, the installed folder is not
  // tried.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Two levels up from the program: /usr/bin/game gives /usr/share/spinner. It counts only if it
    // holds a scenes folder.
    fs::path installed = exe.parent_path().parent_path() / "share" / "spinner";
    if (fs::exists(installed / "scenes", ec)) return installed.string();
  }
#ifdef SPINNER_SOURCE_DIR
  return SPINNER_SOURCE_DIR;
#else
  return ".";
#endif
}
}  // namespace

const std::string& ContentDir() {
  if (content().empty()) content() = FindContentDir();
  return content();
}
void SetContentDir(std::string dir) { content() = std::move(dir); }
std::string ScenesDir() { return ContentDir() + "/scenes"; }
std::string AssetsDir() { return ContentDir() + "/assets"; }

std::string DefaultDataDir() {
  // A variable that is set but empty is treated as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/spinner";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/spinner";
  return "./spinner-data";
}

const std::string& DataDir() {
  if (data().empty()) data() = DefaultDataDir();
  return data();
}
void SetDataDir(std::string dir) { data() = std::move(dir); }

}  // namespace Paths
