/*
 * Makes sprites, either from a whole art file, cached by name so that callers share one object, or
 * from a given texture and rectangle, uncached.
 */
#include "platform/graphics/Sprite.h"

#include <map>

#include "platform/core/StaticReset.h"

namespace {
std::map<std::string, std::shared_ptr<Sprite>>& cache() {
  static std::map<std::string, std::shared_ptr<Sprite>> c;
  return c;
}
}  // namespace

SPINNER_STATIC_RESET(SpriteCache, [] { cache().clear(); })

std::shared_ptr<Sprite> Sprite::Art(const std::string& name) {
  auto it = cache().find(name);
  if (it != cache().end()) return it->second;
  std::shared_ptr<Sprite> s;
  if (auto t = Texture::Art(name)) {
    s = Create(t, Rect{0, 0, float(t->width), float(t->height)}, {0.5f, 0.5f}, 100.0f, name);
  }
  // A missing texture is cached as null too, so the name is not tried again until the cache is
  // cleared.
  cache()[name] = s;
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit, std::string name) {
  auto s = std::make_shared<Sprite>();
  // Takes the texture's name before the pointer is moved away below.
  s->name = name.empty() && texture ? texture->name : std::move(name);
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  return s;
}
