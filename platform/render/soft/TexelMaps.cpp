/*
 * Sums up a picture in square blocks of texels so that drawing can judge whole areas without
 * reading them. MapInk marks blocks with ink in or beside them; MapOpaque marks blocks that are
 * opaque themselves, together with their neighbours, or near such a block. Both first test each
 * block alone, then look at the blocks around it, and return an untouched map for an empty image.
 */
#include "platform/render/soft/TexelMaps.h"

#include <algorithm>

InkMap MapInk(const PixelImage& image) {
  InkMap map;
  if (!image.pixels || image.width <= 0 || image.height <= 0) return map;
  // Rounded up, so a partly filled last block counts too: with blocks of eight, 17 texels make 3
  // columns.
  map.columns = (image.width + InkMap::kBlock - 1) >> InkMap::kShift;
  map.rows = (image.height + InkMap::kBlock - 1) >> InkMap::kShift;
  std::vector<uint8_t> inked(size_t(map.columns) * size_t(map.rows), 0);
  long clearTexels = 0;
  for (int y = 0; y < image.height; ++y) {
    const uint32_t* row = image.pixels + size_t(y) * size_t(image.stride);
    uint8_t* blocks = inked.data() + size_t(y >> InkMap::kShift) * size_t(map.columns);
    // Once a block has ink, the rest of its row cannot add any: an opaque
    // background is then read one texel in eight.
    for (int x = 0; x < image.width; ++x)
      if (row[x] != 0) {
        // Moves x to the block's last texel, and the loop steps into the next block. Clear texels
        // after the first ink go uncounted, so clearSeen is a lower bound.
        blocks[x >> InkMap::kShift] = 1;
        x |= InkMap::kBlock - 1;
      } else {
        ++clearTexels;
      }
  }
  map.clearSeen = float(clearTexels) / (float(image.width) * float(image.height));
  map.nearInk.assign(inked.size(), 0);
  // Ink spreads to the neighbouring blocks, so a block left at 0 has a clear ring around it as
  // well. One inked block inside a 5 by 5 map marks 9 and leaves a clearShare of 16 / 25.
  for (int by = 0; by < map.rows; ++by)
    for (int bx = 0; bx < map.columns; ++bx) {
      if (!inked[size_t(by) * size_t(map.columns) + size_t(bx)]) continue;
      for (int ny = std::max(0, by - 1); ny <= std::min(map.rows - 1, by + 1); ++ny)
        for (int nx = std::max(0, bx - 1); nx <= std::min(map.columns - 1, bx + 1); ++nx)
          map.nearInk[size_t(ny) * size_t(map.columns) + size_t(nx)] = 1;
    }
  const auto clear = std::count(map.nearInk.begin(), map.nearInk.end(), uint8_t(0));
  map.clearShare = float(clear) / float(map.nearInk.size());
  return map;
}

OpaqueMap MapOpaque(const PixelImage& image) {
  OpaqueMap map;
  if (!image.pixels || image.width <= 0 || image.height <= 0) return map;
  constexpr int kBlock = InkMap::kBlock;
  map.columns = (image.width + kBlock - 1) >> InkMap::kShift;
  map.rows = (image.height + kBlock - 1) >> InkMap::kShift;
  auto opaque = [&](int x0, int y0, int x1, int y1) {  // texels x0 <= x < x1, y0 <= y < y1, within the texture
    for (int y = y0; y < std::min(y1, image.height); ++y) {
      const uint32_t* row = image.pixels + size_t(y) * size_t(image.stride);
      for (int x = x0; x < std::min(x1, image.width); ++x)
        if ((row[x] >> 24) != 255) return false;
    }
    return true;
  };
  const size_t blocks = size_t(map.columns) * size_t(map.rows);
  std::vector<uint8_t> own(blocks), whole(blocks);
  for (int by = 0; by < map.rows; ++by)
    for (int bx = 0; bx < map.columns; ++bx) {
      const size_t i = size_t(by) * size_t(map.columns) + size_t(bx);
      const int x = bx * kBlock, y = by * kBlock;
      // A bilinear sample in the block can also read one texel to the right and below, so `whole`
      // needs that extra column, corner included, and row to be opaque too.
      own[i] = opaque(x, y, x + kBlock, y + kBlock);
      // Past the texture's edge a sample is clamped back into the block itself.
      whole[i] = own[i] && opaque(x + kBlock, y, x + kBlock + 1, y + kBlock + 1) &&
                 opaque(x, y + kBlock, x + kBlock, y + kBlock + 1);
    }
  // With `all` true this asks whether every block in the 3 by 3 neighbourhood is set, with false
  // whether at least one is; blocks outside the map are ignored.
  auto around = [&](const std::vector<uint8_t>& of, int bx, int by, bool all) {
    for (int ny = std::max(0, by - 1); ny <= std::min(map.rows - 1, by + 1); ++ny)
      for (int nx = std::max(0, bx - 1); nx <= std::min(map.columns - 1, bx + 1); ++nx)
        if (bool(of[size_t(ny) * size_t(map.columns) + size_t(nx)]) != all) return !all;
    return all;
  };
  map.marks.assign(blocks, 0);
  long solid = 0;
  for (int by = 0; by < map.rows; ++by)
    for (int bx = 0; bx < map.columns; ++bx) {
      const size_t i = size_t(by) * size_t(map.columns) + size_t(bx);
      const bool isSolid = around(own, bx, by, true);
      map.marks[i] = uint8_t((isSolid ? OpaqueMap::kSolid : 0) | (whole[i] ? OpaqueMap::kWhole : 0) |
                             (around(whole, bx, by, false) ? OpaqueMap::kNearWhole : 0));
      solid += isSolid;
    }
  map.solidShare = float(solid) / float(blocks);
  return map;
}
