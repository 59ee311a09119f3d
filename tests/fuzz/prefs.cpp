// The preference file as found on disk: any bytes must open without a crash,
// and whatever opened must survive a save and a second open unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarker = "fuzz.marker";

const fs::path& Folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("spinner-fuzz-prefs-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

void EmptyFolder() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Folder(), ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (Log::SetEnabled(false), true);
  (void)quiet;
  EmptyFolder();
  const std::string path = (Folder() / "prefs.json").string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  PlayerPrefs::Open(path);
  nlohmann::json opened = PlayerPrefs::Snapshot();
  PlayerPrefs::SetInt(kMarker, 1);  // forces a write even of an empty store
  if (!PlayerPrefs::Save()) std::abort();
  PlayerPrefs::Open(path);
  PlayerPrefs::DeleteKey(kMarker);
  opened.erase(kMarker);  // the file may hold the marker's name itself
  // NaN is never equal to itself, so compare the serialised forms.
  if (PlayerPrefs::Snapshot().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) !=
      opened.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
    std::abort();
  PlayerPrefs::ResetForTests();
  return 0;
}
