/*
 * Decodes an image in memory into tightly packed RGBA rows, with size limits applied at both ends.
 * A PNG is measured from its header before decoding, and the decoded surface of any format is
 * measured again before it is converted and copied. Each failure gives an empty result and, if
 * asked for, a reason.
 */
#include "platform/image/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

bool Fail(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
  return false;
}

// Both limits matter: 8192x8192 passes the side limit but has 67108864 pixels, four times the
// allowed 16777216.
bool SizeAllowed(long long width, long long height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

uint32_t ReadBigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// A PNG states its size in its first chunk; refuse oversized ones before the
// decoder allocates their pixels.
bool PngHeaderAllowed(std::span<const uint8_t> bytes, std::string* reason) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // True here means only "no objection": other formats and truncated data go on to the decoder.
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0) return true;
  // Width and height follow the 8-byte signature and the chunk's 4-byte length and 4-byte type,
  // hence offsets 16 and 20.
  const uint32_t width = ReadBigEndian32(bytes.data() + 16);
  const uint32_t height = ReadBigEndian32(bytes.data() + 20);
  if (SizeAllowed(width, height)) return true;
  return Fail(reason, "image too large: " + std::to_string(width) + "x" + std::to_string(height));
}

SurfacePtr Load(std::span<const uint8_t> bytes, std::string* reason) {
  SurfacePtr surface(nullptr, SDL_FreeSurface);
  if (bytes.empty()) {
    Fail(reason, "no image data");
    return surface;
  }
  if (!PngHeaderAllowed(bytes, reason)) return surface;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    Fail(reason, SDL_GetError());
    return surface;
  }
  // The 1 hands `rw` over to be closed, whether or not decoding succeeds.
  surface.reset(IMG_Load_RW(rw, 1));
  if (!surface) Fail(reason, std::string("cannot decode image: ") + IMG_GetError());
  return surface;
}

}  // namespace

std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes, std::string* reason) {
  // Must precede Load(), which casts the size to int for SDL.
  if (bytes.size() > static_cast<size_t>(SDL_MAX_SINT32)) {
    Fail(reason, "image data too large");
    return std::nullopt;
  }
  SurfacePtr loaded = Load(bytes, reason);
  if (!loaded) return std::nullopt;
  if (!SizeAllowed(loaded->w, loaded->h)) {
    Fail(reason, "image too large: " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h));
    return std::nullopt;
  }
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) {
    Fail(reason, std::string("cannot convert image: ") + SDL_GetError());
    return std::nullopt;
  }
  DecodedImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  image.rgba.resize(rowBytes * image.height);
  SDL_LockSurface(rgba.get());
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < image.height; ++y) {
    // Copied row by row because SDL may pad rows, making the pitch larger than width * 4.
    std::memcpy(image.rgba.data() + rowBytes * y, pixels + static_cast<size_t>(rgba->pitch) * y, rowBytes);
  }
  SDL_UnlockSurface(rgba.get());
  return image;
}
