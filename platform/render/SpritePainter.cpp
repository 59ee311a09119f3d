#include "platform/render/SpritePainter.h"

#include <algorithm>
#include <cmath>

UvRect SpriteUv(const Sprite& sprite, const SpritePaint& paint) {
  const Texture& t = *sprite.texture;
  const float tw = float(std::max(1, t.width)), th = float(std::max(1, t.height));
  UvRect uv{sprite.rect.x / tw, sprite.rect.y / th, (sprite.rect.x + sprite.rect.w) / tw,
            (sprite.rect.y + sprite.rect.h) / th};
  const TextureTransform& m = paint.tiling;
  uv = {uv.u0 * m.scale.x + m.offset.x, uv.v0 * m.scale.y + m.offset.y, uv.u1 * m.scale.x + m.offset.x,
        uv.v1 * m.scale.y + m.offset.y};
  if (paint.flipX) std::swap(uv.u0, uv.u1);
  if (paint.flipY) std::swap(uv.v0, uv.v1);
  return uv;
}

const DrawTexture* SpriteTexture(DrawContext& ctx, const Sprite& sprite, const Quad& q) {
  if (!sprite.texture) return nullptr;
  // The texture's longer side on screen, if the sprite's region is drawn this large.
  const float across = (q.corner[1] - q.corner[0]).Length();
  const float up = (q.corner[3] - q.corner[0]).Length();
  const Texture& t = *sprite.texture;
  const float wide = across * float(t.width) / std::max(1.f, sprite.rect.w);
  const float tall = up * float(t.height) / std::max(1.f, sprite.rect.h);
  return ctx.textures->Get(sprite.texture, std::max(wide, tall));
}

bool PaintSprite(DrawContext& ctx, const Sprite& sprite, const Quad& q, const SpritePaint& paint) {
  const DrawTexture* t = SpriteTexture(ctx, sprite, q);
  if (!t) return false;
  DrawTiledQuad(ctx, t->texture, q, SpriteUv(sprite, paint), paint.color);
  return true;
}
