// The pixel painter of a build with the software renderer: SoftCanvas.
#include "platform/render/PixelPainter.h"
#include "platform/render/soft/SoftCanvas.h"
#include "platform/render/soft/StreamingTextures.h"

bool PixelPainter::Built() { return true; }

// Paint makes the same test, so a surface refused here would be left unpainted.
bool PixelPainter::Suits(const SDL_Surface* surface) { return SoftCanvas::Suits(surface); }

// The canvas keeps this bare pointer, so the renderer must outlive the painter.
std::unique_ptr<PixelPainter> PixelPainter::Make(SDL_Renderer* renderer) {
  return std::make_unique<SoftCanvas>(renderer);
}

SDL_Texture* PixelPainter::ReadableTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  return StreamingTextureFromSurface(renderer, surface);
}
