// A content folder of a test's own: the scene and prefab files the test
// writes are the engine's content while it lives; the game's own come back
// when it goes.
#pragma once
#include <filesystem>
#include <string>

class ContentFolder {
 public:
  // An empty folder named after `prefix` and the running test, with scenes/prefabs/.
  explicit ContentFolder(const std::string& prefix);
  ~ContentFolder();
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  // Writes `text` to scenes/<file>, as it is.
  void Write(const std::string& file, const std::string& text) const;
  std::filesystem::path Path(const std::string& file) const { return dir_ / "scenes" / file; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};
