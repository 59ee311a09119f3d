#include "platform/image/SvgRaster.h"

#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/image/ImageDecode.h"

namespace {

bool ReadWhole(const std::string& file, std::vector<char>& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

OwnedSurface RasteriseSvg(const std::string& file, int width, int height, std::string& reason) {
  OwnedSurface none(nullptr, SDL_FreeSurface);
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
    reason = "bad size " + std::to_string(width) + "x" + std::to_string(height);
    return none;
  }
  std::vector<char> bytes;
  if (!ReadWhole(file, bytes) || bytes.empty()) {
    reason = "cannot read the file";
    return none;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) {
    reason = SDL_GetError();
    return none;
  }
  OwnedSurface surface(IMG_LoadSizedSVG_RW(rw, width, height), SDL_FreeSurface);
  SDL_RWclose(rw);
  if (!surface) reason = IMG_GetError();
  return surface;
}
