#include "platform/graphics/Texture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/StaticReset.h"

namespace {

std::map<std::string, std::shared_ptr<Texture>>& cache() {
  static std::map<std::string, std::shared_ptr<Texture>> c;
  return c;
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
  std::smatch m;
  static const std::regex w(R"(\swidth="([0-9.]+))"), h(R"(\sheight="([0-9.]+))");
  static const std::regex box(R"(viewBox="[-0-9.]+[ ,]+[-0-9.]+[ ,]+([0-9.]+)[ ,]+([0-9.]+))");
  if (std::regex_search(tag, m, w)) width = static_cast<int>(std::stof(m[1]));
  if (std::regex_search(tag, m, h)) height = static_cast<int>(std::stof(m[1]));
  if ((width <= 0 || height <= 0) && std::regex_search(tag, m, box)) {
    width = static_cast<int>(std::stof(m[1]));
    height = static_cast<int>(std::stof(m[2]));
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
