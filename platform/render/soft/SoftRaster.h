// Triangles drawn by the processor into 32-bit pixels, fast enough to redraw
// changed parts of the screen every frame: textures sampled smoothly
// (bilinear, edges clamped), tinted, and laid over what is there with their
// coverage. Pixels are 8 bits a channel with alpha in the top byte; the
// target's other three may be in either order, and a texture says whether
// its red and blue are the other way round. Textures are premultiplied by
// their alpha or straight (as SDL keeps them: filtered first, then
// premultiplied, as a GPU does with them).
//
// Every pixel's value depends only on the triangle and the pixel itself,
// never on the clip, so drawing a part of the screen gives exactly the
// pixels drawing all of it would.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class SoftCover;

struct PixelTarget {
  uint32_t* pixels = nullptr;
  int stride = 0;  // pixels from one row to the next
  int width = 0, height = 0;
};

// Where a texture has anything to draw, by blocks of texels, each marked
// when it or one of its eight neighbours holds a texel that is not clear
// (all four bytes zero). Art is often mostly clear (light rays, a round
// picture's corners): pixels that only sample clear texels change nothing,
// and a run of them can be passed over without sampling.
struct InkMap {
  static constexpr int kShift = 3;  // blocks of 8x8 texels
  static constexpr int kBlock = 1 << kShift;
  int columns = 0, rows = 0;
  std::vector<uint8_t> nearInk;
  float clearShare = 0;  // of the blocks with no ink near: where little is clear, looking costs more than it saves
  float clearSeen = 0;   // of the texels, found clear while mapping: at least this share is clear

  bool NearInk(int texelX, int texelY) const {
    return nearInk[size_t(texelY >> kShift) * size_t(columns) + size_t(texelX >> kShift)] != 0;
  }
};

// Where a texture is opaque, by the same blocks, as three marks a block:
// `solid` where it and its eight neighbours hold only texels of full alpha,
// so that every filtered sample whose first texel lies within a block of
// it is of full alpha; `whole` where its own texels and the next column and
// row (which its samples reach across) are of full alpha; `nearWhole` where
// it or a neighbour is whole.
struct OpaqueMap {
  enum Mark : uint8_t { kSolid = 1, kWhole = 2, kNearWhole = 4 };
  int columns = 0, rows = 0;
  std::vector<uint8_t> marks;
  float solidShare = 0;  // of the blocks

  uint8_t At(int texelX, int texelY) const {
    return marks[size_t(texelY >> InkMap::kShift) * size_t(columns) + size_t(texelX >> InkMap::kShift)];
  }
};

struct PixelImage {
  const uint32_t* pixels = nullptr;  // rows top to bottom
  int stride = 0;                    // pixels from one row to the next
  int width = 0, height = 0;
  bool straight = false;     // colours not yet multiplied by alpha
  bool swapRedBlue = false;  // the first and third bytes in the other order than the target's
  const InkMap* ink = nullptr;  // of these pixels, when known: clear runs are passed over
  bool someClear = false;       // enough clear texels that fours of pixels sampling only those are looked for
};

struct ClipBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels x0 <= x < x1, y0 <= y < y1
};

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

// The ink map of the image's pixels.
InkMap MapInk(const PixelImage& image);
// Replaces the box's pixels with `pixel`.
void Fill(const PixelTarget& target, const ClipBox& box, uint32_t pixel);
// The opaque map of the image's pixels.
OpaqueMap MapOpaque(const PixelImage& image);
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
