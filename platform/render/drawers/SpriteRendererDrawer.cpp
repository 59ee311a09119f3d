// World sprites: the sprite at its object's position, rotation and scale,
// seen through the main camera, with the renderer's material.
#include "platform/core/GameObject.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/render/ComponentDrawer.h"
#include "platform/render/SpritePainter.h"

namespace {

class SpriteRendererDrawer : public DrawerFor<SpriteRenderer> {
  DrawLayer layer() const override { return DrawLayer::World; }
  int Order(const SpriteRenderer& r) const override { return r.sortingOrder; }

  void Paint(SpriteRenderer& r, DrawContext& ctx) override {
    if (!r.sprite || !r.sprite->texture) return;
    const GameObject& o = *r.gameObject();
    const Vec3 scale = o.WorldScale();
    const Vec2 size = r.sprite->WorldSize();
    const Quad world = Quad::Around(o.WorldPosition().xy(), {size.x * scale.x, size.y * scale.y},
                                    r.sprite->pivot, o.WorldRotationZ());
    Quad screen;
    for (int i = 0; i < 4; ++i) screen.corner[i] = ctx.world.ToScreen(world.corner[i]);
    SpritePaint paint{{}, r.flipX, r.flipY, r.color};
    if (const Material* m = r.drawnMaterial()) {
      paint.tiling = {m->mainTextureOffset, m->mainTextureScale};
      paint.color = r.color * m->color;
    }
    PaintSprite(ctx, *r.sprite, screen, paint);
  }
};

}  // namespace

SPINNER_DRAWER(SpriteRendererDrawer)
