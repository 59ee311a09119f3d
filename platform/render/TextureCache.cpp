#include "platform/render/TextureCache.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/DisplayList.h"
#include "platform/render/DrawTextures.h"

TextureCache::~TextureCache() {
  for (auto& [key, e] : art_)
    if (e.draw.texture) SDL_DestroyTexture(e.draw.texture);
  for (auto& [key, e] : pixels_)
    if (e.draw.texture) SDL_DestroyTexture(e.draw.texture);
}

int TextureCache::SizeBucket(float onScreenPixels) {
  // Art drawn at a bucket's own size is measured a hair over it at some
  // angles, from rounding: without this slack a turning picture would
  // change copies back and forth, drawn from the larger a quarter of the time.
  constexpr float kRounding = 1.0f / 16384;
  const float size = onScreenPixels / (1 + kRounding);
  for (int base = 16;; base *= 2) {
    if (!(size > float(base)) || base >= 2048) return base;  // NaN too
    if (size <= float(base + base / 2)) return base + base / 2;
  }
}

void TextureCache::RasterSize(int width, int height, int bucket, int& rasterWidth, int& rasterHeight) {
  const float longer = float(std::max(1, std::max(width, height)));
  rasterWidth = std::max(1, int(std::lround(float(bucket) * float(std::max(1, width)) / longer)));
  rasterHeight = std::max(1, int(std::lround(float(bucket) * float(std::max(1, height)) / longer)));
}

RasterJob TextureCache::JobFor(const std::string& file, int width, int height, int bucket) {
  RasterJob job;
  job.file = file;
  job.bucket = bucket;
  RasterSize(width, height, bucket, job.width, job.height);
  return job;
}

const DrawTexture* TextureCache::Get(const std::shared_ptr<Texture>& texture, float onScreenPixels) {
  if (!texture) return nullptr;
  if (!texture->file.empty()) return GetArt(*texture, onScreenPixels);
  return GetPixels(texture);
}

const DrawTexture* TextureCache::GetArt(const Texture& texture, float onScreenPixels) {
  if (failedArt_.count(texture.file)) return nullptr;
  const RasterJob job = JobFor(texture.file, texture.width, texture.height, SizeBucket(onScreenPixels));
  auto it = art_.find(job.key());
  Entry* entry = it != art_.end() ? &it->second : nullptr;
  if (!entry) {
    const bool background = rasteriser_ && rasteriser_->threads() > 0;
    RasterResult result;
    if (!background || !rasteriser_->TakeIfDone(job.key(), result)) {
      if (Entry* other = background ? StandIn(texture, job) : nullptr) {
        rasteriser_->Request(job);
        replacing_.emplace(job.key(), texture.name);
        other->lastUsed = frame_;
        return &other->draw;
      }
      // Where the art is drawn in the frames' spare time (no threads), what they
      // drew or began of it is taken and finished, not drawn a second time.
      result = rasteriser_ ? rasteriser_->Await(job) : ArtRasteriser::Rasterise(job);
    }
    replacing_.erase(job.key());
    entry = Keep(job.key(), texture.name, std::move(result));
    if (!entry) return nullptr;
  }
  entry->lastUsed = frame_;
  entry->superseded = false;
  entry->ahead = false;
  return &entry->draw;
}

const DrawTexture* TextureCache::GetSmeared(const std::shared_ptr<Texture>& texture, float onScreenPixels,
                                            int arcDegrees) {
  if (!texture || texture->file.empty() || arcDegrees <= 0) return nullptr;
  RasterJob job = JobFor(texture->file, texture->width, texture->height, SizeBucket(onScreenPixels * kSmearedScale));
  job.smearDegrees = arcDegrees;
  const ArtKey key = job.key();
  if (failedArt_.count(key.first)) return nullptr;
  Entry* entry = nullptr;
  if (auto it = art_.find(key); it != art_.end()) {
    entry = &it->second;
  } else {
    RasterResult result;
    if (rasteriser_ && rasteriser_->threads() > 0) {
      if (!rasteriser_->TakeIfDone(key, result)) {
        rasteriser_->Request(job);  // once: a job queued, drawn or done is not queued again
        return nullptr;
      }
    } else {
      result = ArtRasteriser::Rasterise(job);
    }
    entry = Keep(key, texture->name + " (smeared)", std::move(result));
    if (!entry) return nullptr;
  }
  entry->lastUsed = frame_;
  entry->ahead = false;
  return &entry->draw;
}

SDL_Texture* TextureCache::UploadAhead(const RasterJob& job) {
  if (!rasteriser_ || failedArt_.count(job.file) || art_.count(job.key())) return nullptr;
  RasterResult result;
  if (!rasteriser_->TakeIfDone(job.key(), result)) return nullptr;
  Entry* made = Keep(job.key(), job.file, std::move(result));
  if (!made) return nullptr;
  made->ahead = true;
  return made->draw.texture;
}

// A copy of the art in another bucket to show while `job` is drawn: the
// largest one uploaded, else one prepared at a size that was guessed wrong.
TextureCache::Entry* TextureCache::StandIn(const Texture& texture, const RasterJob& job) {
  Entry* best = nullptr;
  for (auto it = art_.lower_bound({texture.file, 0}); it != art_.end() && it->first.first == texture.file; ++it)
    best = &it->second;
  if (best) return best;
  ArtKey key;
  RasterResult result;
  if (!rasteriser_->TakeOtherBucket(job.key(), key, result)) return nullptr;
  return Keep(key, texture.name, std::move(result));
}

TextureCache::Entry* TextureCache::Keep(const ArtKey& key, const std::string& name, RasterResult result) {
  const std::string& file = key.first;
  if (!result.surface) {
    Log::Warning("cannot draw art \"" + name + "\" from " + file + ": " + result.reason);
    failedArt_[file] = true;
    return nullptr;
  }
  SDL_Texture* gpu = TextureFromSurface(renderer_, result.surface.get());
  if (!gpu) {
    Log::Warning("cannot upload art \"" + name + "\": " + SDL_GetError());
    failedArt_[file] = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
  Entry e;
  e.draw = {gpu, result.surface->w, result.surface->h};
  e.lastUsed = frame_;
  // A plan made as the scene loads must not have this drawn a second time.
  if (rasteriser_) rasteriser_->Holding(key);
  return &art_.emplace(key, e).first->second;
}

// Copies for another size bucket that finished in the background replace the
// scaled stand-in from the next frame on.
// Large copies in other buckets go once a frame is drawn without them: a
// background that grew past a bucket must not keep two screens of pixels
// for the seconds a stale copy is kept. Small ones stay, as a pulsing button
// crosses the same bucket edge again and again.
void TextureCache::SupersedeOthers(const ArtKey& key) {
  for (auto it = art_.lower_bound({key.first, 0}); it != art_.end() && it->first.first == key.first; ++it)
    if (it->first != key && size_t(it->second.draw.width) * size_t(it->second.draw.height) * 4 >= kSupersededBytes)
      it->second.superseded = true;
}

void TextureCache::CollectReplacements() {
  for (auto it = replacing_.begin(); it != replacing_.end();) {
    RasterResult result;
    if (rasteriser_->TakeIfDone(it->first, result)) {
      if (Keep(it->first, it->second, std::move(result))) SupersedeOthers(it->first);
      it = replacing_.erase(it);
    } else if (!rasteriser_->Knows(it->first)) {
      it = replacing_.erase(it);  // dropped: asked again when drawn at that size
    } else {
      ++it;
    }
  }
}

const DrawTexture* TextureCache::GetPixels(const std::shared_ptr<Texture>& texture) {
  const size_t need = size_t(std::max(0, texture->width)) * size_t(std::max(0, texture->height)) * 4;
  if (texture->width <= 0 || texture->height <= 0 || texture->rgba.size() < need) return nullptr;
  Entry& e = pixels_[texture.get()];
  if (e.source.lock() != texture) {  // new, or a freed texture's address handed out again
    if (e.draw.texture) SDL_DestroyTexture(e.draw.texture);
    e = Entry{};
    e.source = texture;
  }
  if (!e.draw.texture || e.version != texture->version) {
    if (!Upload(e, *texture)) {
      pixels_.erase(texture.get());
      return nullptr;
    }
  }
  e.lastUsed = frame_;
  return &e.draw;
}

bool TextureCache::Upload(Entry& e, const Texture& texture) {
  if (e.draw.texture && (e.draw.width != texture.width || e.draw.height != texture.height)) {
    SDL_DestroyTexture(e.draw.texture);
    e.draw.texture = nullptr;
  }
  if (!e.draw.texture) {
    e.draw.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, DrawTextureAccess(renderer_),
                                       texture.width, texture.height);
    if (!e.draw.texture) {
      Log::Warning("cannot make a texture for \"" + texture.name + "\": " + SDL_GetError());
      return false;
    }
    SDL_SetTextureBlendMode(e.draw.texture, SDL_BLENDMODE_BLEND);
    e.draw.width = texture.width, e.draw.height = texture.height;
  }
  SDL_UpdateTexture(e.draw.texture, nullptr, texture.rgba.data(), texture.width * 4);
  RestampTexture(e.draw.texture);  // what was drawn from its old pixels is out of date
  e.version = texture.version;
  return true;
}

namespace {
template <class Map, class Pred>
void FreeWhere(Map& map, Pred drop) {
  for (auto it = map.begin(); it != map.end();) {
    if (drop(it->first, it->second)) {
      if (it->second.draw.texture) SDL_DestroyTexture(it->second.draw.texture);
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}
}  // namespace

template <class Pred>
void TextureCache::FreeArtWhere(Pred drop) {
  FreeWhere(art_, [&](const ArtKey& key, const Entry& e) {
    if (!drop(e)) return false;
    if (rasteriser_) rasteriser_->LetGo(key);
    return true;
  });
}

void TextureCache::EndFrame() {
  if (rasteriser_ && !replacing_.empty()) CollectReplacements();
  // Not drawn in the frame just recorded, so no drawing refers to them.
  FreeArtWhere([this](const Entry& e) {
    return (e.superseded || (sceneChanged_ && !e.ahead)) && e.lastUsed < frame_;
  });
  if (sceneChanged_) FreeWhere(pixels_, [this](const void*, const Entry& e) { return e.lastUsed < frame_; });
  sceneChanged_ = false;
  ++frame_;
  auto stale = [this](const Entry& e) { return frame_ - e.lastUsed > kKeepFrames; };
  FreeArtWhere(stale);
  FreeWhere(pixels_, [&](const void*, const Entry& e) { return stale(e) || e.source.expired(); });
}
