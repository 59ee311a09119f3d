// One command of a display list drawn with SoftRaster: a clear fills its
// box, a copy is its texture's rectangle, a batch of triangles each of its
// triangles, the halves of a parallelogram (as quads are batched) in one go.
// Colours that vary across a triangle, and textures that cannot be read, it
// leaves to the renderer.
#pragma once
#include <SDL.h>

#include "platform/render/DisplayList.h"
#include "platform/render/soft/PixelImage.h"
#include "platform/render/soft/SoftCover.h"
#include "platform/render/soft/SoftRaster.h"
#include "platform/render/soft/SoftTextures.h"

// The pixels of a rectangle.
inline ClipBox BoxOf(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

class CommandRaster {
 public:
  explicit CommandRaster(SoftTextures& textures) : textures_(textures) {}

  // Whether Draw draws it.
  bool Drawable(const DisplayList& list, const DrawCommand& c);
  // Draws it into `target` inside `clip`, leaving the pixels of `hidden`
  // as they are; false, with nothing drawn, where it is not Drawable.
  bool Draw(const DisplayList& list, const DrawCommand& c, const SDL_PixelFormat* format, const PixelTarget& target,
            const ClipBox& clip, const SoftCover* hidden = nullptr);
  // Pixels of the command's own that hide the area under them, out of 1; 0 when it cannot hide.
  float HidingShare(const DisplayList& list, const DrawCommand& c);
  // Adds to `cover` pixels that Draw, inside `clip`, sets whatever is under them.
  void CoverOpaque(SoftCover& cover, const DisplayList& list, const DrawCommand& c, const PixelTarget& target,
                   const ClipBox& clip);

  // The part of `within` that the command draws in.
  static ClipBox ClipOf(const DrawCommand& c, const ClipBox& within) {
    return c.clipped ? Meet(within, BoxOf(c.clip)) : within;
  }

  static constexpr float kWorthHiding = 0.05f;  // the least solid share of a texture that hides what is under it

 private:
  Tint TintOf(SDL_Color color) const;

  SoftTextures& textures_;
};
