// Lets automation `tap` a world object: the centre of its box collider (or,
// for a sprite, its position) seen through the main camera, in pixels from
// the top-left corner of the screen. Interface objects are located elsewhere.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Inspect.h"
#include "platform/core/Screen.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/world/Camera.h"

namespace {
// Sprite renderers are recognised by type name, so this file needs none of them.
constexpr const char* kSpriteRendererType = "SpriteRenderer";

bool WorldPoint(const GameObject& object, Vec3& out) {
  const Vec3 at = object.WorldPosition();
  for (auto& c : object.components()) {
    if (c->IsDestroyed() || !c->enabled()) continue;
    if (auto* box = dynamic_cast<const BoxCollider2D*>(c.get())) {
      Vec2 centre = box->WorldCenter();
      out = {centre.x, centre.y, at.z};
      return true;
    }
  }
  for (auto& c : object.components())
    if (!c->IsDestroyed() && c->enabled() && c->Type().name == kSpriteRendererType) return out = at, true;
  return false;
}

bool LocateWorldObject(const GameObject& object, float& x, float& y) {
  if (object.rect || !object.activeInHierarchy()) return false;
  Vec3 world;
  if (!WorldPoint(object, world)) return false;
  Camera* camera = Camera::main();
  if (!camera) return false;
  Vec3 screen = camera->WorldToScreenPoint(world);
  if (screen.x < 0 || screen.y < 0 || screen.x > Screen::width || screen.y > Screen::height) return false;
  x = screen.x;
  y = static_cast<float>(Screen::height) - screen.y;
  return true;
}

const bool kWorldLocator = (Inspect::AddLocator(LocateWorldObject), true);
}  // namespace
