// Clip files are read once per process and shared by every animator that
// plays them; a faulty file is reported once and then plays as an empty clip.
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/anim/AnimationClip.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/StaticReset.h"

namespace {
// Clip files are small; anything larger is not one of ours.
constexpr std::uintmax_t kMaxClipBytes = 1 << 20;

// Keyed by clip name. A calm twin has an entry of its own, under the name with "Calm" added.
std::map<std::string, std::shared_ptr<const AnimationClip>>& cache() {
  static std::map<std::string, std::shared_ptr<const AnimationClip>> c;
  return c;
}

// Keeps a name to a single file directly inside the anims folder: no separators, no "..", no
// embedded NUL that could cut the path short. Even "a..b" is refused.
bool SafeName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

bool ReadSmallFile(const std::string& path, std::string& out, std::string& err) {
  std::error_code ec;
  // The size is asked before opening, so an oversized file is never read into memory. Exactly
  // 1048576 bytes still pass.
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return err = "cannot read the file", false;
  if (size > kMaxClipBytes) return err = "file too large for a clip", false;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) return err = "cannot read the file", false;
  out = text.str();
  return true;
}

AnimationClip ReadClip(const std::string& name) {
  const std::string file = Paths::ScenesDir() + "/anims/" + name + ".json";
  AnimationClip empty;
  if (!SafeName(name)) {
    Log::Error(file + ": not a valid clip name");
    return empty;
  }
  std::string text, err;
  if (!ReadSmallFile(file, text, err)) {
    Log::Error(file + ": " + err);
    return empty;
  }
  // Checked on the raw text, before the parser builds anything from it.
  if (JsonDepth::Exceeds(text, JsonDepth::kMaxFileDepth)) {
    Log::Error(file + ": nested too deeply for a clip");
    return empty;
  }
  nlohmann::json data;
  try {
    data = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // also a number too large for a double
    Log::Error(file + ": not valid JSON (" + e.what() + ")");
    return empty;
  }
  return AnimationClip::FromJson(data, file);
}
}  // namespace

// Drops only the cache's own references; a clip still held elsewhere lives on until its last
// holder lets go.
SPINNER_STATIC_RESET(ClipLibrary, [] { cache().clear(); })

std::shared_ptr<const AnimationClip> AnimationClip::LoadCalmTwin(const std::string& name) {
  const std::string twin = name + "Calm";
  if (!SafeName(twin)) return nullptr;
  std::error_code ec;
  // Looked for first because Load would log an error for a missing file and cache an empty clip.
  // Returning null instead lets the state fall back to its ordinary clip.
  if (!std::filesystem::is_regular_file(Paths::ScenesDir() + "/anims/" + twin + ".json", ec)) return nullptr;
  return Load(twin);
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& name) {
  auto it = cache().find(name);
  if (it != cache().end()) return it->second;
  // Whatever ReadClip returns is cached, an empty clip included, which is why a faulty file is
  // logged once. Changes to the file go unseen until the cache is cleared.
  auto clip = std::make_shared<AnimationClip>(ReadClip(name));
  clip->name = name;
  cache()[name] = clip;
  return clip;
}
