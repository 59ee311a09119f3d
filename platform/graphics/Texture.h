// A picture the game can draw: either a named art file (assets/art/NAME.svg,
// decoded by the front end when it first draws it) or pixels decoded at run
// time (downloaded icons). Headless runs never decode art files; they only
// need the size, read from the file's header.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::string file;           // the art file, or empty for run-time pixels
  std::vector<uint8_t> rgba;  // run-time pixels, rows top to bottom
  uint64_t version = 0;       // bumped when the pixels change, so drawn copies refresh

  // The art file named NAME, cached per name; none (and a warning) when missing.
  static std::shared_ptr<Texture> Art(const std::string& name);
  // The file of the art named NAME (it may not exist).
  static std::string ArtFile(const std::string& name);
  static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height,
                                             std::vector<uint8_t> rgba);
  static void ClearCache();
};
