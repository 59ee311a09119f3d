/*
 * Gives the processor readable pixels for an SDL texture in one of two ways: a streaming texture
 * in either byte order is locked and read in place, while any other is drawn into a scratch
 * target, read back and premultiplied. Copies are kept by texture pointer and checked against the
 * stamp; ink and opaque maps are kept by stamp alone. In-place images last until UnlockAll, which
 * has to come before the renderer draws with those textures. DropUnused advances the frame count
 * by which copies and maps age.
 */
#include "platform/render/soft/SoftTextures.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/DisplayList.h"

// Any format other than these two is taken to have red in the lowest byte. RGB888 can share
// ARGB8888's order because the two differ only in the top byte.
ChannelOrder ChannelOrder::Of(const SDL_Surface* surface) {
  const Uint32 f = surface->format->format;
  const bool redHigh = f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
  return redHigh ? ChannelOrder{SDL_PIXELFORMAT_ARGB8888, 2, 1, 0} : ChannelOrder{SDL_PIXELFORMAT_ABGR8888, 0, 1, 2};
}

const PixelImage* SoftTextures::ImageOf(SDL_Texture* texture) {
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  const bool redHigh = format == SDL_PIXELFORMAT_ARGB8888, redLow = format == SDL_PIXELFORMAT_ABGR8888;
  if (access == SDL_TEXTUREACCESS_STREAMING && (redHigh || redLow)) {
    // Read where it is, kept locked until the end of the frame's painting.
    if (auto it = locked_.find(texture); it != locked_.end()) return &it->second;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
    // Locked pixels keep the texture's own order, so the image is marked as swapped where that
    // differs from the target's, as with an ABGR8888 texture for an ARGB8888 target.
    const bool targetRedHigh = order_.format == SDL_PIXELFORMAT_ARGB8888;
    PixelImage image{static_cast<const uint32_t*>(pixels), pitch / 4, w, h, true, redHigh != targetRedHigh};
    image.ink = InkOf(texture, image);
    // Adding other textures does not move a map's elements, so this pointer holds until UnlockAll.
    return &locked_.emplace(texture, image).first->second;
  }
  Copy& copy = copies_[texture];
  const uint64_t stamp = TextureStamp(texture);
  // The format check catches a ReadFor with another order. A failed read is stored as well, so it
  // is not repeated at each draw but only after one of these values changes or the entry is
  // dropped.
  if (copy.stamp != stamp || copy.format != order_.format || copy.width != w || copy.height != h) {
    copy = Copy{};
    copy.stamp = stamp;
    copy.format = order_.format;
    copy.width = w, copy.height = h;
    copy.readable = ReadBack(texture, copy);
  }
  copy.lastUsed = frame_;
  if (!copy.readable) return nullptr;
  image_ = {copy.pixels.data(), copy.width, copy.width, copy.height, false, false};
  image_.ink = InkOf(texture, image_);
  return &image_;
}

// Made once a texture: its stamp changes with its pixels. Null where too
// little of the picture is clear to be worth looking.
const InkMap* SoftTextures::InkOf(SDL_Texture* texture, PixelImage& image) {
  auto [it, made] = inks_.try_emplace(TextureStamp(texture));
  if (made) it->second.map = MapInk(image);
  it->second.lastUsed = frame_;
  const InkMap& map = it->second.map;
  // Clear fours are cheap to find where a good share of texels is clear, even with ink near every block.
  image.someClear = map.clearShare >= kWorthLooking || map.clearSeen >= kWorthChecking;
  return map.clearShare >= kWorthLooking ? &it->second.map : nullptr;
}

const OpaqueMap& SoftTextures::OpaqueOf(SDL_Texture* texture, const PixelImage& image) {
  // The image is read only for a new stamp; the reference returned holds until DropUnused erases
  // the entry.
  auto [it, made] = opaques_.try_emplace(TextureStamp(texture));
  if (made) it->second.map = MapOpaque(image);
  it->second.lastUsed = frame_;
  return it->second.map;
}

void SoftTextures::UnlockAll() {
  for (auto& [texture, image] : locked_) SDL_UnlockTexture(texture);
  locked_.clear();
}

// Copies the texture, as it is, into a target texture of the surface's
// channel order and reads that back; then premultiplies.
bool SoftTextures::ReadBack(SDL_Texture* texture, Copy& copy) {
  if (copy.width <= 0 || copy.height <= 0) return false;
  SDL_Texture* scratch = SDL_CreateTexture(renderer_, order_.format, SDL_TEXTUREACCESS_TARGET, copy.width, copy.height);
  if (!scratch) return false;
  // Target, blend mode and tints belong to the caller, so they are saved here and put back whether
  // or not the read succeeds.
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  // Without blending or tint the copy carries colour and alpha over unchanged; blending would mix
  // in the scratch's contents.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  copy.pixels.resize(size_t(copy.width) * size_t(copy.height));
  bool ok = SDL_SetRenderTarget(renderer_, scratch) == 0 && SDL_RenderCopy(renderer_, texture, nullptr, nullptr) == 0 &&
            SDL_RenderReadPixels(renderer_, nullptr, order_.format, copy.pixels.data(), copy.width * 4) == 0;
  SDL_SetRenderTarget(renderer_, before);
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  SDL_DestroyTexture(scratch);
  if (!ok) {
    Log::Warning(std::string("cannot read a texture for drawing in software: ") + SDL_GetError());
    copy.pixels.clear();
    return false;
  }
  for (uint32_t& p : copy.pixels) {
    // k stretches 255 to 256 so that opaque texels keep their exact colour: alpha 128 gives k =
    // 129, and a channel of 200 becomes 200 * 129 >> 8 = 100. Two channels share one
    // multiplication, since 255 * 256 still fits in 16 bits.
    const uint32_t alpha = p >> 24, k = alpha + (alpha >> 7);
    p = (alpha << 24) | ((((p & 0x00FF00FFu) * k) >> 8) & 0x00FF00FFu) | ((((p & 0x0000FF00u) * k) >> 8) & 0x0000FF00u);
  }
  return true;
}

void SoftTextures::DropUnused() {
  // An entry last used at frame 10 stays through frame 210 and goes at 211.
  ++frame_;
  for (auto it = copies_.begin(); it != copies_.end();)
    it = frame_ - it->second.lastUsed > kDropAfterFrames ? copies_.erase(it) : std::next(it);
  for (auto it = inks_.begin(); it != inks_.end();)
    it = frame_ - it->second.lastUsed > kDropAfterFrames ? inks_.erase(it) : std::next(it);
  for (auto it = opaques_.begin(); it != opaques_.end();)
    it = frame_ - it->second.lastUsed > kDropAfterFrames ? opaques_.erase(it) : std::next(it);
}
