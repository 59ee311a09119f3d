// The textures SoftCanvas draws, as SoftRaster reads them. Streaming
// textures in either byte order (see StreamingTextures.h) are read where
// they are, locked until the frame's painting is done; any other texture is
// read once from the renderer that made it and kept premultiplied. Each
// picture's ink map, and for pictures that could hide others its opaque map,
// is made once (a texture's stamp changes with its pixels). What has not been
// drawn for kDropAfterFrames is dropped.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/soft/PixelImage.h"
#include "platform/render/soft/TexelMaps.h"

// Where the target surface keeps each colour.
struct ChannelOrder {
  Uint32 format = 0;                 // for reading textures in the target's order
  int red = 2, green = 1, blue = 0;  // byte positions

  // The order of a surface that SoftCanvas suits.
  static ChannelOrder Of(const SDL_Surface* surface);
};

class SoftTextures {
 public:
  // `renderer` made the textures.
  explicit SoftTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Textures are read for a target of this order from now on.
  void ReadFor(const ChannelOrder& order) { order_ = order; }
  const ChannelOrder& order() const { return order_; }
  // The texture's pixels; null when they cannot be read. A copy's image is
  // good until the next call.
  const PixelImage* ImageOf(SDL_Texture* texture);
  // The opaque map of the texture's image.
  const OpaqueMap& OpaqueOf(SDL_Texture* texture, const PixelImage& image);
  // Gives back the streaming textures read where they are: before the
  // renderer draws, and at the end of each frame's painting.
  void UnlockAll();
  // Counts the frame and drops the copies and maps not drawn for kDropAfterFrames.
  void DropUnused();

  static constexpr uint64_t kDropAfterFrames = 200;
  static constexpr float kWorthLooking = 0.2f;   // the least clear share of a texture's ink map that is used
  static constexpr float kWorthChecking = 0.1f;  // the least share of clear texels for which clear fours are looked for

 private:
  struct Copy {
    uint64_t stamp = 0;
    Uint32 format = 0;
    uint64_t lastUsed = 0;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool readable = false;
  };
  struct Ink {
    InkMap map;
    uint64_t lastUsed = 0;
  };
  struct Opaque {
    OpaqueMap map;
    uint64_t lastUsed = 0;
  };

  bool ReadBack(SDL_Texture* texture, Copy& copy);
  // The texture's ink map where it is worth using; says in `image` whether clear texels are worth looking for.
  const InkMap* InkOf(SDL_Texture* texture, PixelImage& image);

  SDL_Renderer* renderer_;
  ChannelOrder order_;
  uint64_t frame_ = 0;
  std::unordered_map<SDL_Texture*, Copy> copies_;
  PixelImage image_;
  std::unordered_map<SDL_Texture*, PixelImage> locked_;
  std::unordered_map<uint64_t, Ink> inks_;        // by texture stamp
  std::unordered_map<uint64_t, Opaque> opaques_;  // by texture stamp, made for pictures that could hide others
};
