#include "platform/render/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

TextureCache::~TextureCache() {
  for (auto& [key, e] : art_)
    if (e.draw.texture) SDL_DestroyTexture(e.draw.texture);
  for (auto& [key, e] : pixels_)
    if (e.draw.texture) SDL_DestroyTexture(e.draw.texture);
}

int TextureCache::SizeBucket(float onScreenPixels) {
  int bucket = 16;
  while (bucket < 2048 && float(bucket) < onScreenPixels) bucket *= 2;
  return bucket;
}

const DrawTexture* TextureCache::Get(const std::shared_ptr<Texture>& texture, float onScreenPixels) {
  if (!texture) return nullptr;
  if (!texture->file.empty()) return GetArt(*texture, onScreenPixels);
  return GetPixels(texture);
}

const DrawTexture* TextureCache::GetArt(const Texture& texture, float onScreenPixels) {
  if (failedArt_.count(texture.file)) return nullptr;
  const int bucket = SizeBucket(onScreenPixels);
  auto key = std::make_pair(texture.file, bucket);
  auto it = art_.find(key);
  if (it == art_.end()) {
    Entry e;
    e.draw.texture = Rasterise(texture, bucket, e.draw.width, e.draw.height);
    if (!e.draw.texture) {
      failedArt_[texture.file] = true;
      return nullptr;
    }
    it = art_.emplace(std::move(key), e).first;
  }
  it->second.lastUsed = frame_;
  return &it->second.draw;
}

SDL_Texture* TextureCache::Rasterise(const Texture& texture, int bucket, int& width, int& height) {
  // The longer side gets the bucket; the other keeps the art's proportions.
  const float longer = float(std::max(1, std::max(texture.width, texture.height)));
  width = std::max(1, int(std::lround(bucket * std::max(1, texture.width) / longer)));
  height = std::max(1, int(std::lround(bucket * std::max(1, texture.height) / longer)));
  SDL_RWops* rw = SDL_RWFromFile(texture.file.c_str(), "rb");
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    Log::Warning("cannot draw art \"" + texture.name + "\" from " + texture.file + ": " + IMG_GetError());
    return nullptr;
  }
  width = surface->w, height = surface->h;
  SDL_Texture* gpu = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!gpu) {
    Log::Warning("cannot upload art \"" + texture.name + "\": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
  return gpu;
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
    e.draw.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       texture.width, texture.height);
    if (!e.draw.texture) {
      Log::Warning("cannot make a texture for \"" + texture.name + "\": " + SDL_GetError());
      return false;
    }
    SDL_SetTextureBlendMode(e.draw.texture, SDL_BLENDMODE_BLEND);
    e.draw.width = texture.width, e.draw.height = texture.height;
  }
  SDL_UpdateTexture(e.draw.texture, nullptr, texture.rgba.data(), texture.width * 4);
  e.version = texture.version;
  return true;
}

namespace {
template <class Map, class Pred>
void FreeWhere(Map& map, Pred drop) {
  for (auto it = map.begin(); it != map.end();) {
    if (drop(it->second)) {
      if (it->second.draw.texture) SDL_DestroyTexture(it->second.draw.texture);
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}
}  // namespace

void TextureCache::EndFrame() {
  ++frame_;
  auto stale = [this](const Entry& e) { return frame_ - e.lastUsed > kKeepFrames; };
  FreeWhere(art_, stale);
  FreeWhere(pixels_, [&](const Entry& e) { return stale(e) || e.source.expired(); });
}
