// Built in place of soft/ where the build leaves the software renderer out:
// there is no pixel painter, and the renderer draws everything itself.
#include "platform/render/PixelPainter.h"

bool PixelPainter::Built() { return false; }

bool PixelPainter::Suits(const SDL_Surface*) { return false; }

std::unique_ptr<PixelPainter> PixelPainter::Make(SDL_Renderer*) { return nullptr; }

SDL_Texture* PixelPainter::ReadableTexture(SDL_Renderer*, SDL_Surface*) {
  SDL_SetError("this build has no software renderer");
  return nullptr;
}
