/*
 * Turns SVG text into pixel surfaces, either whole or as one horizontal band, and moves large
 * results into mapped memory. A file goes through ReadSvgText to RasteriseSvgText; a band first
 * gets a rewritten root tag and then takes the same last step. Callers should ask
 * SvgBandsMatchWhole before drawing bands, because RasteriseSvgRows itself checks only the root
 * tag and its viewBox. Failure is a null surface, and the Rasterise functions also fill `reason`.
 * Each OwnedSurface carries its own deleter, so heap and mapped surfaces can be passed around
 * alike.
 */
#include "platform/image/SvgRaster.h"

#include <SDL_image.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/image/ImageDecode.h"

namespace {

OwnedSurface None() { return OwnedSurface(nullptr, SDL_FreeSurface); }

// The root element's tag: from "<svg" to its closing '>'.
bool RootTag(const std::string& text, size_t& begin, size_t& end) {
  begin = text.find("<svg");
  if (begin == std::string::npos) return false;
  // `end` is the position of the '>' itself, so substr(begin, end - begin) leaves it out and a
  // rebuilt text must continue from substr(end).
  end = text.find('>', begin);
  return end != std::string::npos;
}

// The attribute's value in the tag, or empty.
std::string AttributeOf(const std::string& tag, const std::string& name) {
  for (size_t at = tag.find(name + "=\""); at != std::string::npos; at = tag.find(name + "=\"", at + 1)) {
    // The name must follow whitespace: asking for `width` skips `stroke-width="2"` and searches
    // on.
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    const size_t from = at + name.size() + 2, to = tag.find('"', from);
    return to == std::string::npos ? std::string() : tag.substr(from, to - from);
  }
  return {};
}

// The tag without the attribute.
std::string WithoutAttribute(std::string tag, const std::string& name) {
  const std::string value = AttributeOf(tag, name);
  const size_t at = tag.find(" " + name + "=\"" + value + "\"");
  // The 4 counts the leading space, the equals sign and two quotes: ` width="64"` is 5 + 2 + 4 =
  // 11 characters. A missing attribute leaves the tag unchanged.
  if (at != std::string::npos) tag.erase(at, name.size() + value.size() + 4);
  return tag;
}

// The viewBox numbers, when the root has one starting at 0 0 and its width
// and height (if given) are the viewBox's own, as all the game's art has.
bool PlainViewBox(const std::string& tag, float& width, float& height) {
  float x = 0, y = 0;
  // Skipped separators do not count towards the result, so 4 means that all four numbers were
  // read. "0 0 64 32" and "0,0,64,32" both pass; a missing viewBox is an empty string and fails
  // here.
  if (std::sscanf(AttributeOf(tag, "viewBox").c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &width, &height) != 4)
    return false;
  if (x != 0 || y != 0 || width <= 0 || height <= 0) return false;
  const std::string w = AttributeOf(tag, "width"), h = AttributeOf(tag, "height");
  return (w.empty() || std::strtof(w.c_str(), nullptr) == width) && (h.empty() || std::strtof(h.c_str(), nullptr) == height);
}

bool IsGradientTag(const std::string& text, size_t open) {
  // Percentages in these tags are relative to the gradient or the shape it fills, not to the
  // viewport, once user-space gradients are ruled out.
  for (const char* name : {"<radialGradient", "<linearGradient", "<stop"})
    if (text.compare(open, std::char_traits<char>::length(name), name) == 0) return true;
  return false;
}

// Only for surfaces from NewMappedSurface, which keeps the mapping's length in userdata. Both the
// address and the length must be read before SDL_FreeSurface, as the struct is gone afterwards.
void FreeMappedSurface(SDL_Surface* surface) {
  if (!surface) return;
  void* pixels = surface->pixels;
  const size_t bytes = reinterpret_cast<uintptr_t>(surface->userdata);
  SDL_FreeSurface(surface);  // made over our pixels: leaves them alone
  munmap(pixels, bytes);
}

}  // namespace

OwnedSurface NewMappedSurface(int width, int height, Uint32 format) {
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return None();
  // Four bytes a pixel, so `format` must be a 32-bit one. 640x480 gives a pitch of 2560 and
  // 1228800 bytes.
  const int pitch = width * 4;
  const size_t bytes = size_t(pitch) * size_t(height);
  // Anonymous pages start zeroed, so the new surface needs no clearing.
  void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pixels == MAP_FAILED) return None();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, format);
  if (!surface) {
    munmap(pixels, bytes);
    return None();
  }
  // munmap needs the length again, so userdata is taken and callers must not overwrite it.
  surface->userdata = reinterpret_cast<void*>(uintptr_t(bytes));
  return OwnedSurface(surface, FreeMappedSurface);
}

OwnedSurface InRasterFormat(OwnedSurface surface, Uint32 format) {
  if (!surface || surface->format->format == format) return surface;
  // 512x512 is exactly kMappedBytes (1048576) and counts as large; 511x512 stays on the heap.
  const bool large = size_t(surface->w) * size_t(surface->h) * 4 >= kMappedBytes;
  if (!large) {
    OwnedSurface converted(SDL_ConvertSurfaceFormat(surface.get(), format, 0), SDL_FreeSurface);
    // When conversion fails the caller gets the picture in its old format, so the result's format
    // is not guaranteed.
    return converted ? std::move(converted) : std::move(surface);  // the renderer converts it then
  }
  OwnedSurface mapped = NewMappedSurface(surface->w, surface->h, format);
  if (!mapped || SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                                   mapped->format->format, mapped->pixels, mapped->pitch) != 0)
    return surface;  // keep the heap's copy: it is only memory
  return mapped;
}

bool ReadSvgText(const std::string& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // An empty file counts as a failure, so a true result means there is text to parse.
  return !in.bad() && !text.empty();
}

OwnedSurface RasteriseSvgText(const std::string& text, int width, int height, std::string& reason) {
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
    reason = "bad size " + std::to_string(width) + "x" + std::to_string(height);
    return None();
  }
  // The stream reads `text` in place without copying it, so the string must stay alive and
  // unchanged until the stream is closed.
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
  if (!rw) {
    reason = SDL_GetError();
    return None();
  }
  OwnedSurface surface(IMG_LoadSizedSVG_RW(rw, width, height), SDL_FreeSurface);
  // The sized SVG loader leaves its stream open, so it is closed here whether or not the drawing
  // worked.
  SDL_RWclose(rw);
  if (!surface) {
    reason = IMG_GetError();
    return surface;
  }
  // The reader rounds its scaled size up, so 768 asked can come out 769 with
  // an empty last column; the surface keeps the size asked for (the pitch,
  // and so every row, stays as it was).
  if (surface->w > width || surface->h > height) {
    // Only the surface's stated size shrinks. With 769 cut to 768 the pitch is still 769 * 4 =
    // 3076, so code walking the rows must step by pitch and not by w * 4.
    surface->w = std::min(surface->w, width);
    surface->h = std::min(surface->h, height);
    // The clip rectangle still covers the old size; null resets it to the whole of the new one.
    SDL_SetClipRect(surface.get(), nullptr);
  }
  return surface;
}

OwnedSurface RasteriseSvg(const std::string& file, int width, int height, std::string& reason) {
  std::string text;
  if (!ReadSvgText(file, text)) {
    reason = "cannot read the file";
    return None();
  }
  return RasteriseSvgText(text, width, height, reason);
}

bool SvgBandsMatchWhole(const std::string& text) {
  size_t begin = 0, end = 0;
  float w = 0, h = 0;
  if (!RootTag(text, begin, end) || !PlainViewBox(text.substr(begin, end - begin), w, h)) return false;
  // The search covers the whole text, so even a mention in a comment refuses bands; the cost is
  // only a picture drawn whole.
  if (text.find("preserveAspectRatio") != std::string::npos || text.find("userSpaceOnUse") != std::string::npos)
    return false;
  for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
    const size_t open = text.rfind('<', at);
    // The nearest '<' before the percent sign opens its tag. `<stop offset="50%"` passes and
    // `<rect width="50%"` does not; a '>' in between means the sign stands outside a tag, as in
    // style text, and is refused too.
    if (open == std::string::npos || text.find('>', open) < at || !IsGradientTag(text, open)) return false;
  }
  return true;
}

OwnedSurface RasteriseSvgRows(const std::string& text, int width, int height, int row0, int rows,
                              std::string& reason) {
  size_t begin = 0, end = 0;
  float vw = 0, vh = 0;
  if (!RootTag(text, begin, end) || !PlainViewBox(text.substr(begin, end - begin), vw, vh)) {
    reason = "the picture cannot be drawn in bands";
    return None();
  }
  if (width <= 0 || height <= 0 || row0 < 0 || rows <= 0 || row0 + rows > height) {
    reason = "bad band";
    return None();
  }
  // The reader scales by the smaller ratio; the band keeps that scale and
  // starts exactly at its first pixel row.
  const float scale = std::min(float(width) / vw, float(height) / vh);
  std::string tag = text.substr(begin, end - begin);
  // The old attributes go first, since the tag must not end up with two of the same name.
  for (const char* name : {"width", "height", "viewBox"}) tag = WithoutAttribute(tag, name);
  char box[160];
  // Example: a 64x64 viewBox drawn at 768x768 has scale 12, so 96 rows from row 192 become height
  // 8 and viewBox "0 16 64 8". Drawn at 768x96, the reader finds the same scale, 12, again.
  std::snprintf(box, sizeof box, " width=\"%.6f\" height=\"%.6f\" viewBox=\"0 %.6f %.6f %.6f\"", vw,
                float(rows) / scale, float(row0) / scale, vw, float(rows) / scale);
  // Position 4 is just after "<svg".
  tag.insert(4, box);
  const std::string band = text.substr(0, begin) + tag + text.substr(end);
  return RasteriseSvgText(band, width, rows, reason);
}
