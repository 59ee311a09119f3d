#include "platform/graphics/Texture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <cstdlib>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/StaticReset.h"

namespace {

std::map<std::string, std::shared_ptr<Texture>>& cache() {
  static std::map<std::string, std::shared_ptr<Texture>> c;
  return c;
}

// The number after `attribute="` in the <svg> tag, or 0.
float Attribute(const std::string& tag, const std::string& attribute, size_t index = 0) {
  size_t at = 0;
  const std::string key = attribute + "=\"";
  while ((at = tag.find(key, at)) != std::string::npos) {
    if (at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t')) break;
    at += key.size();
  }
  if (at == std::string::npos) return 0;
  const char* p = tag.c_str() + at + key.size();
  char* end = nullptr;
  float value = 0;
  for (size_t i = 0; i <= index; ++i) {
    value = std::strtof(p, &end);
    if (end == p) return 0;
    p = end;
    while (*p == ' ' || *p == ',') ++p;
  }
  return value;
}

// Reads width="W" height="H" (or the viewBox) from the <svg> element.
bool ReadSvgSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path);
  if (!in) return false;
  std::string head(2048, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  auto svg = head.find("<svg");
  if (svg == std::string::npos) return false;
  std::string tag = head.substr(svg, head.find('>', svg) - svg);
  width = static_cast<int>(Attribute(tag, "width"));
  height = static_cast<int>(Attribute(tag, "height"));
  if (width <= 0 || height <= 0) {
    width = static_cast<int>(Attribute(tag, "viewBox", 2));
    height = static_cast<int>(Attribute(tag, "viewBox", 3));
  }
  return width > 0 && height > 0;
}

}  // namespace

SPINNER_STATIC_RESET(TextureCache, [] { Texture::ClearCache(); })

std::shared_ptr<Texture> Texture::Art(const std::string& name) {
  auto it = cache().find(name);
  if (it != cache().end()) return it->second;
  std::string path = Paths::AssetsDir() + "/art/" + name + ".svg";
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->file = path;
  if (!ReadSvgSize(path, t->width, t->height)) {
    Log::Warning("art \"" + name + "\" not found or unreadable at " + path);
    t = nullptr;
  }
  cache()[name] = t;
  return t;
}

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

void Texture::ClearCache() { cache().clear(); }
