/*
 * Finds an SVG's declared size from the root tag in the file's first 2048 bytes. If either width
 * or height is not positive, both are replaced by the viewBox's third and fourth numbers.
 */
#include "platform/image/SvgSize.h"

#include <cstdlib>
#include <fstream>

namespace {

// The number after `attribute="` in the <svg> tag (the index-th of a list), or 0.
float Attribute(const std::string& tag, const std::string& attribute, size_t index = 0) {
  size_t at = 0;
  const std::string key = attribute + "=\"";
  while ((at = tag.find(key, at)) != std::string::npos) {
    // Whitespace must come before the name, so `stroke-width` is not taken for `width`.
    if (at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t')) break;
    at += key.size();
  }
  if (at == std::string::npos) return 0;
  const char* p = tag.c_str() + at + key.size();
  char* end = nullptr;
  float value = 0;
  // Each round reads one number: in "0 0 64 32" index 2 gives 64. A list that is too short gives
  // 0.
  for (size_t i = 0; i <= index; ++i) {
    value = std::strtof(p, &end);
    if (end == p) return 0;
    p = end;
    while (*p == ' ' || *p == ',') ++p;
  }
  return value;
}

}  // namespace

bool ReadSvgSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path);
  if (!in) return false;
  std::string head(2048, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  auto svg = head.find("<svg");
  if (svg == std::string::npos) return false;
  // If the head has no '>', the tag runs to the end of what was read.
  std::string tag = head.substr(svg, head.find('>', svg) - svg);
  width = static_cast<int>(Attribute(tag, "width"));
  height = static_cast<int>(Attribute(tag, "height"));
  if (width <= 0 || height <= 0) {
    width = static_cast<int>(Attribute(tag, "viewBox", 2));
    height = static_cast<int>(Attribute(tag, "viewBox", 3));
  }
  return width > 0 && height > 0;
}
