// Paints display lists straight into the pixels of SDL's software renderer,
// smoother (bilinear) and several times faster than that renderer draws
// them. The one there is, SoftCanvas in soft/, is built where the build asks
// for it (SPINNER_SOFT_RENDERER: the desktop, not a browser, which gives no
// surface to draw into); without it NoPixelPainter.cpp is built instead, and
// the renderer draws everything itself.
#pragma once
#include <SDL.h>

#include <memory>
#include <vector>

class DisplayList;

class PixelPainter {
 public:
  virtual ~PixelPainter() = default;

  // Whether this build has one.
  static bool Built();
  // Whether it draws into `surface`; never without one.
  static bool Suits(const SDL_Surface* surface);
  // A painter for the surfaces `renderer` draws into, reading the textures
  // `renderer` made; null without one.
  static std::unique_ptr<PixelPainter> Make(SDL_Renderer* renderer);
  // A texture of `renderer` made so that the painter reads its pixels where
  // they are; null (SDL's error set) when it cannot be made or there is no painter.
  static SDL_Texture* ReadableTexture(SDL_Renderer* renderer, SDL_Surface* surface);

  // Brings `areas` of the surface up to `list`, called once a frame (also
  // with no areas, when nothing changed: it counts how long the bottom stays).
  virtual void Paint(const DisplayList& list, SDL_Surface* surface, const std::vector<SDL_Rect>& areas) = 0;
  // Reads a texture and maps its clear and opaque blocks before it is first
  // drawn, so that the frame drawing it has less to do.
  virtual void ReadAndMap(SDL_Texture* texture) = 0;
};
