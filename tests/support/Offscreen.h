// A software renderer drawing into memory, for tests that look at pixels.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <ostream>

// Equality compares all four channels exactly, whereas Near leaves alpha out.
struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

class Offscreen {
 public:
  explicit Offscreen(int width, int height, Uint32 format = SDL_PIXELFORMAT_RGBA32) {
    // If either creation fails, renderer() returns null.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  ~Offscreen() {
    // The renderer draws into the surface's memory, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  // A copy would free the same surface and renderer twice.
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }
  void Clear(Rgba c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
  }
  // The pixel at (x, y) counted from the lower-left corner, as the engine counts.
  Rgba At(int x, int y) const {
    // SDL may queue draw calls; without the flush the memory could still hold older pixels.
    SDL_RenderFlush(renderer_);
    // Surface rows run from the top: with a height of 100, y = 0 reads row 99.
    const int row = surface_->h - 1 - y;
    // Rows are stepped by pitch, which can exceed width times 4. Nothing checks the range, so x
    // and y must lie inside the surface.
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + row * surface_->pitch + x * 4;
    Rgba c;
    SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  // Without the casts the channels would print as characters.
  return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

// Close enough after blending and sampling.
inline bool Near(Rgba a, Rgba b, int tolerance = 8) {
  // The limit is inclusive: with the default tolerance, 100 matches 108 but not 109.
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}
