/*
 * Keeps named materials in one map, so equal names yield the same object until a static reset
 * empties it, and makes unshared copies.
 */
#include "platform/graphics/Material.h"

#include <map>

#include "platform/core/StaticReset.h"

namespace {
std::map<std::string, MaterialRef>& shared() {
  static std::map<std::string, MaterialRef> s;
  return s;
}
}  // namespace

SPINNER_STATIC_RESET(SharedMaterials, [] { shared().clear(); })

MaterialRef Material::Shared(const std::string& name) {
  // Indexing inserts a null entry for a new name; the reference lets the code below fill it in
  // place.
  MaterialRef& slot = shared()[name];
  if (!slot) {
    slot = std::make_shared<Material>(name);
    slot->shared_ = true;
  }
  return slot;
}

MaterialRef Material::Clone() const {
  // The copy's shared_ stays false, and it points at the same texture.
  auto copy = std::make_shared<Material>(name + " (Instance)");
  copy->mainTexture = mainTexture;
  copy->mainTextureOffset = mainTextureOffset;
  copy->mainTextureScale = mainTextureScale;
  copy->color = color;
  return copy;
}
