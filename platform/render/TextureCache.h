// GPU copies of the game's textures. Art files (SVG) are rasterised at a
// size suited to how large they are drawn, one copy per art name and size
// bucket; run-time pixels are uploaded once and again whenever their version
// changes. Copies not drawn for a while are freed.
#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/graphics/Texture.h"

struct DrawTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;   // the copy's pixels, which may differ from the Texture's size
  int height = 0;
};

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The copy of `texture` for drawing it about `onScreenPixels` across its
  // longer side; null when it cannot be decoded (logged once per art file).
  const DrawTexture* Get(const std::shared_ptr<Texture>& texture, float onScreenPixels);
  // Frees what was not drawn during the last `kKeepFrames` frames.
  void EndFrame();
  size_t size() const { return art_.size() + pixels_.size(); }

  // The raster size for an art file drawn `onScreenPixels` across: the next
  // power of two, 16 to 2048, so a slowly growing picture is redrawn rarely.
  static int SizeBucket(float onScreenPixels);
  static constexpr uint64_t kKeepFrames = 180;

 private:
  struct Entry {
    DrawTexture draw;
    uint64_t lastUsed = 0;
    uint64_t version = 0;
    std::weak_ptr<Texture> source;  // pixel textures: tells a freed texture from a reused address
  };
  const DrawTexture* GetArt(const Texture& texture, float onScreenPixels);
  const DrawTexture* GetPixels(const std::shared_ptr<Texture>& texture);
  SDL_Texture* Rasterise(const Texture& texture, int bucket, int& width, int& height);
  bool Upload(Entry& entry, const Texture& texture);

  SDL_Renderer* renderer_;
  uint64_t frame_ = 0;
  std::map<std::pair<std::string, int>, Entry> art_;  // (file, bucket)
  std::map<const Texture*, Entry> pixels_;
  std::map<std::string, bool> failedArt_;
};
