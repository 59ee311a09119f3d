// Triangles drawn by the processor into 32-bit pixels (see PixelImage.h),
// fast enough to redraw changed parts of the screen every frame: textures
// sampled smoothly (bilinear, edges clamped), tinted, and laid over what is
// there with their coverage. Straight textures are filtered first, then
// premultiplied, as a GPU does with them.
//
// Every pixel's value depends only on the triangle and the pixel itself,
// never on the clip, so drawing a part of the screen gives exactly the
// pixels drawing all of it would.
#pragma once
#include <cstdint>

#include "platform/render/soft/PixelImage.h"

class SoftCover;
struct OpaqueMap;

struct RasterVertex {
  float x = 0, y = 0;  // pixels, top-left origin
  float u = 0, v = 0;  // 0..1 across the texture, v down
};

// A tint already in the pixels' channel order: each channel is multiplied
// by its factor (0..256), alpha included; for premultiplied output the
// colour factors carry the tint's alpha too.
struct Tint {
  uint32_t factor[4] = {256, 256, 256, 256};  // by byte position, lowest first
  bool White() const { return factor[0] == 256 && factor[1] == 256 && factor[2] == 256 && factor[3] == 256; }
};

namespace SoftRaster {

// Replaces the box's pixels with `pixel`.
void Fill(const PixelTarget& target, const ClipBox& box, uint32_t pixel);
// Lays the triangle over the target inside `clip`: the texture through the
// tint, or without a texture the tint's own colour. Pixels whose centre is
// inside are drawn; an edge shared by two triangles draws its pixels once.
// Pixels in `hidden` are left as they are.
void Triangle(const PixelTarget& target, const ClipBox& clip, const PixelImage* texture, const RasterVertex v[3],
              const Tint& tint, const SoftCover* hidden = nullptr);
// The two triangles (a, b, c) and (a, c, d) of the parallelogram abcd in one
// go: the same pixels, each row's set-up made once.
void Parallelogram(const PixelTarget& target, const ClipBox& clip, const PixelImage* texture, const RasterVertex v[4],
                   const Tint& tint, const SoftCover* hidden = nullptr);
// Adds to `cover` pixels that Triangle, given the same arguments, sets to
// the same value over anything: some of those where the tint keeps alpha
// whole and the texture is opaque around the texels sampled (`opaque`, of
// the texture; without a texture, all of them).
void CoverOpaque(SoftCover& cover, const PixelTarget& target, const ClipBox& clip, const PixelImage* texture,
                 const OpaqueMap* opaque, const RasterVertex v[3], const Tint& tint);
// The same for Parallelogram.
void CoverOpaqueParallelogram(SoftCover& cover, const PixelTarget& target, const ClipBox& clip,
                              const PixelImage* texture, const OpaqueMap* opaque, const RasterVertex v[4],
                              const Tint& tint);

}  // namespace SoftRaster
