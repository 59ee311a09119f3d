/*
 * Supplies textures from art files, cached by name, or from pixels handed in, which bypass the
 * cache. For art only the size is read here and rgba stays empty.
 */
#include "platform/graphics/Texture.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/StaticReset.h"
#include "platform/image/SvgSize.h"

namespace {

std::map<std::string, std::shared_ptr<Texture>>& cache() {
  static std::map<std::string, std::shared_ptr<Texture>> c;
  return c;
}

}  // namespace

SPINNER_STATIC_RESET(TextureCache, [] { Texture::ClearCache(); })

std::shared_ptr<Texture> Texture::Art(const std::string& name) {
  auto it = cache().find(name);
  if (it != cache().end()) return it->second;
  std::string path = ArtFile(name);
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->file = path;
  if (!ReadSvgSize(path, t->width, t->height)) {
    Log::Warning("art \"" + name + "\" not found or unreadable at " + path);
    // The null result is cached below, so a missing file is looked for and warned about once per
    // name until ClearCache.
    t = nullptr;
  }
  cache()[name] = t;
  return t;
}

std::string Texture::ArtFile(const std::string& name) { return Paths::AssetsDir() + "/art/" + name + ".svg"; }

std::shared_ptr<Texture> Texture::FromPixels(std::string name, int width, int height,
                                             std::vector<uint8_t> rgba) {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->width = width;
  t->height = height;
  t->rgba = std::move(rgba);
  t->version = 1;
  return t;
}

// Textures still held elsewhere live on through their shared pointers, but the next Art call for a
// name makes a new object.
void Texture::ClearCache() { cache().clear(); }
