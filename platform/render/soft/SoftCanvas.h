// Plays display lists straight into the pixels of a software renderer's
// surface with SoftRaster: smoother (bilinear) and several times faster than
// SDL's own software triangles, which is what makes redrawing the changed
// parts of the screen every frame cheap. The textures are read as
// SoftTextures keeps them; what it cannot draw itself (colours that vary
// across a triangle, a texture it cannot read) the renderer draws into the
// same surface.
//
// A changed rectangle starts as a copy of the kept picture of the frame's
// bottom where there is one (see Backdrops.h). Where an opaque picture lies
// over others in it (the spinner over its shadow and the light rays), the
// pixels it is sure to replace are left alone by the drawings under it.
#pragma once
#include <SDL.h>

#include <vector>

#include "platform/render/DisplayList.h"
#include "platform/render/PixelPainter.h"
#include "platform/render/soft/Backdrops.h"
#include "platform/render/soft/CommandRaster.h"
#include "platform/render/soft/SoftCover.h"
#include "platform/render/soft/SoftTextures.h"

class SoftCanvas : public PixelPainter {
 public:
  // `renderer` draws into the surfaces given to Paint and made the textures.
  explicit SoftCanvas(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer), raster_(textures_) {}

  // Surfaces it can draw into: 32 bits a pixel, alpha (or nothing) in the top byte.
  static bool Suits(const SDL_Surface* surface);
  void Paint(const DisplayList& list, SDL_Surface* surface, const std::vector<SDL_Rect>& areas) override;
  void ReadAndMap(SDL_Texture* texture) override;

 private:
  void PaintArea(const DisplayList& list, SDL_Surface* surface, const PixelTarget& target, const SDL_Rect& area,
                 const Backdrop* kept);
  // Makes in cover_ the cover of the command from `from` on whose opaque
  // pixels hide the most of what is drawn under them in `area`, and returns
  // it; the list's size when there is nothing to hide.
  size_t CoverBestHider(const DisplayList& list, const PixelTarget& target, const SDL_Rect& area,
                        const ClipBox& within, size_t from);

  SDL_Renderer* renderer_;
  SoftTextures textures_;
  CommandRaster raster_;  // reads textures_
  Backdrops backdrops_;
  SoftCover cover_;
};
