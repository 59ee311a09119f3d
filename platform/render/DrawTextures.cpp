/*
 * One test, whether a pixel painter will read the textures, decides both the access asked for and
 * which function turns a surface into a texture.
 */
#include "platform/render/DrawTextures.h"

#include "platform/render/PixelPainter.h"

namespace {

// Only SDL's software renderer draws into a surface a painter can paint.
bool ReadByPainter(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // Built() is asked first; a null renderer or a failed query counts as no painter.
  return PixelPainter::Built() && renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
         (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

SDL_TextureAccess DrawTextureAccess(SDL_Renderer* renderer) {
  return ReadByPainter(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!surface) return nullptr;
  if (!ReadByPainter(renderer)) return SDL_CreateTextureFromSurface(renderer, surface);
  return PixelPainter::ReadableTexture(renderer, surface);
}
