#include "platform/render/DrawTextures.h"

namespace {

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

SDL_TextureAccess DrawTextureAccess(SDL_Renderer* renderer) {
  return IsSoftware(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!surface) return nullptr;
  if (!IsSoftware(renderer)) return SDL_CreateTextureFromSurface(renderer, surface);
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
  if (pixels) SDL_UnlockTexture(texture);
  if (locked && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (!copied) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}
