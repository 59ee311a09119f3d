// GPU copies of the game's textures. Art files (SVG) are rasterised at a
// size suited to how large they are drawn, one copy per art name and size
// bucket; run-time pixels are uploaded once and again whenever their version
// changes. Copies not drawn for a while are freed.
//
// Given an ArtRasteriser, art is drawn into surfaces on its threads: what was
// prepared ahead is only uploaded here, and a picture that grows or shrinks
// into another bucket keeps showing its current copy, scaled, until the new
// one is ready. Art never drawn before is waited for: a scene's first frame
// shows its art complete rather than flashing in piece by piece.
#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/graphics/Texture.h"
#include "platform/render/ArtRasteriser.h"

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

  // Art is rasterised on `rasteriser`'s threads from now on (null: here, when drawn).
  // The rasteriser must outlive this cache.
  void UseRasteriser(ArtRasteriser* rasteriser) { rasteriser_ = rasteriser; }

  // The copy of `texture` for drawing it about `onScreenPixels` across its
  // longer side; null when it cannot be decoded (logged once per art file).
  const DrawTexture* Get(const std::shared_ptr<Texture>& texture, float onScreenPixels);
  // The copy of art `texture` as it looks turning fast (smeared over
  // `arcDegrees`, see RotationalSmear.h) for drawing it about
  // `onScreenPixels` across, at half that size: a blur needs no finer
  // texels. Made on the rasteriser's threads when there are any, never
  // waited for: null until it is ready, and for run-time pixels.
  const DrawTexture* GetSmeared(const std::shared_ptr<Texture>& texture, float onScreenPixels, int arcDegrees);
  static constexpr float kSmearedScale = 0.5f;
  // Uploads the art of `job` if the rasteriser has finished it and it is not
  // here yet, before anything draws it: idle frames of one scene take the
  // copying off the first frame of the next. Such a copy outlives a scene
  // change until it is drawn, and goes when not drawn for `kKeepFrames`.
  // Returns the copy made, else null.
  SDL_Texture* UploadAhead(const RasterJob& job);
  // Frees what was not drawn during the last `kKeepFrames` frames; uploads
  // the larger or smaller copies that finished in the background.
  void EndFrame();
  // Other scenes are being drawn from this frame on: what the frame does not
  // draw is freed at its end, not kept for a while, so the scene left and
  // the one come are not held side by side. (A new scene's first frame has
  // all its art: art never drawn before is waited for.)
  void SceneChanged() { sceneChanged_ = true; }
  size_t size() const { return art_.size() + pixels_.size(); }

  // The raster size bucket for an art file drawn `onScreenPixels` across:
  // 16 to 2048 in steps of 1.5x and 1.33x (16, 24, 32, 48, 64, ...), so a
  // slowly growing picture is redrawn rarely and no copy has more than about
  // twice the pixels it is drawn with.
  static int SizeBucket(float onScreenPixels);
  // The raster's pixels for art declared `width` x `height`: the longer side
  // gets the bucket, the other keeps the art's proportions.
  static void RasterSize(int width, int height, int bucket, int& rasterWidth, int& rasterHeight);
  // The rasteriser's job for that art at that bucket.
  static RasterJob JobFor(const std::string& file, int width, int height, int bucket);
  static constexpr uint64_t kKeepFrames = 180;
  static constexpr size_t kSupersededBytes = 1u << 20;

 private:
  struct Entry {
    DrawTexture draw;
    uint64_t lastUsed = 0;
    uint64_t version = 0;
    std::weak_ptr<Texture> source;  // pixel textures: tells a freed texture from a reused address
    bool superseded = false;        // art: a copy for another bucket replaced it
    bool ahead = false;             // art: uploaded ahead and not drawn yet
  };
  using ArtKey = std::pair<std::string, int>;  // (file, bucket)
  bool sceneChanged_ = false;
  const DrawTexture* GetArt(const Texture& texture, float onScreenPixels);
  const DrawTexture* GetPixels(const std::shared_ptr<Texture>& texture);
  Entry* StandIn(const Texture& texture, const RasterJob& job);
  // Uploads a finished raster and keeps its copy under `key` (file, bucket),
  // drawn this frame; null when it cannot be had (logged once per art file).
  Entry* Keep(const ArtKey& key, const std::string& name, RasterResult result);
  void CollectReplacements();
  // Frees the art entries `drop` picks; the rasteriser may draw them again.
  template <class Pred>
  void FreeArtWhere(Pred drop);
  void SupersedeOthers(const ArtKey& key);
  bool Upload(Entry& entry, const Texture& texture);

  SDL_Renderer* renderer_;
  ArtRasteriser* rasteriser_ = nullptr;
  uint64_t frame_ = 0;
  std::map<ArtKey, Entry> art_;
  std::map<ArtKey, std::string> replacing_;  // copies on their way in the background, and the art's name
  std::map<const Texture*, Entry> pixels_;
  std::map<std::string, bool> failedArt_;
};
