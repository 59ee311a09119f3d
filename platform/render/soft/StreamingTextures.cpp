/*
 * Copies a surface into a new streaming texture, converting its pixels straight into the locked
 * texture memory, and destroys the texture again if any step fails.
 */
#include "platform/render/soft/StreamingTextures.h"

SDL_Texture* StreamingTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!surface) return nullptr;
  // The order of the usual window surface (RGB888): drawn without swapping channels.
  constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
  SDL_Texture* texture = SDL_CreateTexture(renderer, kFormat, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
  if (!texture) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  const bool locked = SDL_MUSTLOCK(surface) ? SDL_LockSurface(surface) == 0 : true;
  const bool copied = locked && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0 &&
                      SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                                        surface->pitch, kFormat, pixels, pitch) == 0;
  // A non-null pointer means the texture was locked, so it is unlocked even when the conversion
  // failed; unlocking is also what hands the written pixels to the renderer.
  if (pixels) SDL_UnlockTexture(texture);
  if (locked && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (!copied) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}
