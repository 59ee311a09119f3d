// A scene file as the loader finds it in the scene folder: any bytes load,
// fail with a log line, or build objects whose components then run a few
// frames. The game's own prefabs, clips and art sit beside it, so that
// references to them resolve as in the real game.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

fs::path MakeContentFolder() {
  const fs::path source = SPINNER_SOURCE_DIR;
  const fs::path dir = fs::temp_directory_path() / ("spinner-fuzz-scene-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  fs::create_directory_symlink(source / "scenes" / "prefabs", dir / "scenes" / "prefabs");
  fs::create_directory_symlink(source / "scenes" / "anims", dir / "scenes" / "anims");
  fs::create_directory_symlink(source / "assets", dir / "assets");
  std::ofstream(dir / "scenes" / "scenes.json") << R"({"scenes": ["Fuzz"]})";
  fs::create_directories(dir / "data");
  Paths::SetContentDir(dir.string());
  Paths::SetDataDir((dir / "data").string());
  SceneList::Reload();
  Log::SetEnabled(false);
  return dir;
}

void FreshEngine() {
  Engine::Shutdown();
  StaticReset::ResetAll();
  Time::Reset();
  PlayerPrefs::ResetForTests();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path content = MakeContentFolder();
  FreshEngine();
  std::ofstream(content / "scenes" / "Fuzz.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  SceneManager::LoadScene("Fuzz");
  for (int frame = 0; frame < 3; ++frame) Engine::Get().Frame(1.0f / 60);
  FreshEngine();
  return 0;
}
