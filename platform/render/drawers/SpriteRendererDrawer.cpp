// World sprites: the sprite at its object's position, rotation and scale,
// seen through the main camera, with the renderer's material, and its
// turned-fast copy over it as far as it is motion-blurred.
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
    const float blur = Clamp01(r.spinBlur);
    const DrawTexture* smeared =
        blur > 0 ? SmearedSpriteTexture(ctx, *r.sprite, screen, paint, r.spinBlurArcDegrees) : nullptr;
    if (!smeared || blur < 1) PaintSprite(ctx, *r.sprite, screen, paint);
    else SpriteTexture(ctx, *r.sprite, screen);  // not drawn, but kept for when it slows down
    if (!smeared) return;
    Color seen = paint.color;
    seen.a *= blur;
    DrawTexturedQuad(ctx, smeared->texture, screen, SpriteUv(*r.sprite, paint), seen);
  }
};

}  // namespace

SPINNER_DRAWER(SpriteRendererDrawer)
