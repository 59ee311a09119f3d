// Where a texture has ink and where it is opaque, by blocks of 8x8 texels,
// made once a texture so that drawing it can pass over what changes nothing
// and under it what it hides.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/soft/PixelImage.h"

// Each block marked when it or one of its eight neighbours holds a texel
// that is not clear (all four bytes zero). Art is often mostly clear (light
// rays, a round picture's corners): pixels that only sample clear texels
// change nothing, and a run of them can be passed over without sampling.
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

// Three marks a block: `solid` where it and its eight neighbours hold only
// texels of full alpha, so that every filtered sample whose first texel
// lies within a block of it is of full alpha; `whole` where its own texels
// and the next column and row (which its samples reach across) are of full
// alpha; `nearWhole` where it or a neighbour is whole.
struct OpaqueMap {
  enum Mark : uint8_t { kSolid = 1, kWhole = 2, kNearWhole = 4 };
  int columns = 0, rows = 0;
  std::vector<uint8_t> marks;
  float solidShare = 0;  // of the blocks

  uint8_t At(int texelX, int texelY) const {
    return marks[size_t(texelY >> InkMap::kShift) * size_t(columns) + size_t(texelX >> InkMap::kShift)];
  }
};

// The ink map of the image's pixels.
InkMap MapInk(const PixelImage& image);
// The opaque map of the image's pixels.
OpaqueMap MapOpaque(const PixelImage& image);
