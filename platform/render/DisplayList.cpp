#include "platform/render/DisplayList.h"

#include <algorithm>
#include <cmath>
#include <cstring>


namespace {

// Never put back to 0, not even when class-wide state is: a renderer (and
// its textures and copies) may outlive that, and a number given twice would
// let a new texture pass for an old one.
uint64_t nextTextureStamp = 0;


// FNV-1a over bytes, then mixed: fast and spread enough for telling frames apart.
uint64_t HashBytes(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}
template <class T>
uint64_t Hash(uint64_t h, const T& value) {
  return HashBytes(h, &value, sizeof value);
}

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{};
  if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
  return out;
}

// The pixels a shape spanning these coordinates can reach; one pixel more on
// every side for smoothing and rounding in the rasteriser.
SDL_Rect Around(float x0, float y0, float x1, float y1) {
  if (!(x0 <= x1 && y0 <= y1)) return {0, 0, 0, 0};  // also catches NaN
  constexpr float kFar = 1e6f;  // beyond any screen: keeps the int conversion defined
  const int left = int(std::floor(std::clamp(x0, -kFar, kFar))) - 1;
  const int top = int(std::floor(std::clamp(y0, -kFar, kFar))) - 1;
  const int right = int(std::ceil(std::clamp(x1, -kFar, kFar))) + 1;
  const int bottom = int(std::ceil(std::clamp(y1, -kFar, kFar))) + 1;
  return {left, top, right - left, bottom - top};
}

}  // namespace

// Given the first time the texture is asked about, kept in its user data.
// SDL's user data starts empty in every new texture, so a texture made where
// a freed one lived gets a new number and never passes for the old one.
uint64_t TextureStamp(SDL_Texture* texture) {
  if (!texture) return 0;
  if (void* stamp = SDL_GetTextureUserData(texture)) return uint64_t(reinterpret_cast<uintptr_t>(stamp));
  const uint64_t stamp = ++nextTextureStamp;
  SDL_SetTextureUserData(texture, reinterpret_cast<void*>(uintptr_t(stamp)));
  return stamp;
}

void RestampTexture(SDL_Texture* texture) {
  if (texture) SDL_SetTextureUserData(texture, reinterpret_cast<void*>(uintptr_t(++nextTextureStamp)));
}

void DisplayList::Begin(int width, int height) {
  width_ = std::max(0, width), height_ = std::max(0, height);
  clipped_ = false;
  commands_.clear();
  vertices_.clear();
}

void DisplayList::SetClip(const SDL_Rect* clip) {
  clipped_ = clip != nullptr;
  clip_ = clip ? *clip : SDL_Rect{};
}

void DisplayList::Clear(SDL_Color color) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Clear;
  c.color = color;
  c.bounds = {0, 0, width_, height_};
  // A clear ignores the clip, as SDL's does.
  commands_.push_back(c);
  commands_.back().key = Hash(Hash(0xcbf29ce484222325ull, c.kind), color);
}

void DisplayList::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count) {
  if (count < 3 || !vertices) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Geometry;
  c.texture = texture;
  c.firstVertex = uint32_t(vertices_.size());
  c.vertexCount = uint32_t(count - count % 3);
  float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
  for (uint32_t i = 0; i < c.vertexCount; ++i) {
    const SDL_FPoint& p = vertices[i].position;
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  vertices_.insert(vertices_.end(), vertices, vertices + c.vertexCount);
  c.bounds = Around(x0, y0, x1, y1);
  Add(c, HashBytes(0xcbf29ce484222325ull, vertices, sizeof(SDL_Vertex) * c.vertexCount));
}

void DisplayList::Copy(SDL_Texture* texture, const SDL_FRect& dest, SDL_Color tint) {
  if (!texture) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Copy;
  c.texture = texture;
  c.dest = dest;
  c.color = tint;
  c.bounds = Around(dest.x, dest.y, dest.x + dest.w, dest.y + dest.h);
  Add(c, Hash(Hash(0xcbf29ce484222325ull, dest), tint));
}

void DisplayList::Add(DrawCommand c, uint64_t contentKey) {
  c.clipped = clipped_;
  c.clip = clip_;
  c.bounds = Intersect(c.bounds, {0, 0, width_, height_});
  if (clipped_) c.bounds = Intersect(c.bounds, clip_);
  uint64_t key = Hash(contentKey, c.kind);
  key = Hash(key, TextureStamp(c.texture));
  key = Hash(key, c.clipped);
  if (c.clipped) key = Hash(key, c.clip);
  c.key = key;
  commands_.push_back(c);
}

void DisplayList::Play(SDL_Renderer* renderer) const {
  for (const DrawCommand& c : commands_) PlayOne(renderer, c, nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
}

void DisplayList::Play(SDL_Renderer* renderer, const SDL_Rect& area) const {
  if (Empty(area)) return;
  for (const DrawCommand& c : commands_)
    if (SDL_HasIntersection(&c.bounds, &area)) PlayOne(renderer, c, &area);
  SDL_RenderSetClipRect(renderer, nullptr);
}

void DisplayList::PlayOne(SDL_Renderer* renderer, const DrawCommand& c, const SDL_Rect* area) const {
  if (c.kind == DrawCommand::Kind::Clear) {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
    if (!area) {
      SDL_RenderClear(renderer);
      return;
    }
    // SDL's clear ignores clipping: only the area may be cleared here.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, area);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return;
  }
  SDL_Rect clip = c.clipped ? c.clip : SDL_Rect{0, 0, width_, height_};
  if (area) clip = Intersect(clip, *area);
  if (Empty(clip)) return;
  SDL_RenderSetClipRect(renderer, (c.clipped || area) ? &clip : nullptr);
  if (c.kind == DrawCommand::Kind::Geometry) {
    SDL_RenderGeometry(renderer, c.texture, vertices_.data() + c.firstVertex, int(c.vertexCount), nullptr, 0);
  } else {
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    SDL_RenderCopyF(renderer, c.texture, nullptr, &c.dest);
  }
}
