/*
 * Works out which part of a texture a sprite shows, how large a copy of that texture is worth
 * having, and draws it over a quad. PaintSprite ties the steps together: it fetches the texture
 * for the quad's size, snaps the scroll offset to screen pixels, and passes the resulting
 * coordinates to DrawTiledQuad. Sizes come from the quad's edge lengths, so a rotated quad is
 * measured along its own sides.
 */
#include "platform/render/SpritePainter.h"

#include <algorithm>
#include <cmath>

UvRect SpriteUv(const Sprite& sprite, const SpritePaint& paint) {
  const Texture& t = *sprite.texture;
  const float tw = float(std::max(1, t.width)), th = float(std::max(1, t.height));
  UvRect uv{sprite.rect.x / tw, sprite.rect.y / th, (sprite.rect.x + sprite.rect.w) / tw,
            (sprite.rect.y + sprite.rect.h) / th};
  const TextureTransform& m = paint.tiling;
  // Scale applies before offset: a full region 0..1 with scale 2 and offset 0.25 becomes
  // 0.25..2.25, two repeats starting a quarter in.
  uv = {uv.u0 * m.scale.x + m.offset.x, uv.v0 * m.scale.y + m.offset.y, uv.u1 * m.scale.x + m.offset.x,
        uv.v1 * m.scale.y + m.offset.y};
  // Swapping the finished edges mirrors the same stretch of texture, so a flip does not change
  // which part is shown.
  if (paint.flipX) std::swap(uv.u0, uv.u1);
  if (paint.flipY) std::swap(uv.v0, uv.v1);
  return uv;
}

namespace {
// A tiling scale this small would ask for a texture larger than any bucket anyway.
constexpr float kLeastRepeat = 1e-3f;

// A negative scale mirrors but repeats just as often, hence the absolute value. The lower bound
// keeps the divisions in SpriteTexture away from zero.
float RepeatsOf(float scale) { return std::max(kLeastRepeat, std::fabs(scale)); }
}  // namespace

const DrawTexture* SpriteTexture(DrawContext& ctx, const Sprite& sprite, const Quad& q, Vec2 repeats) {
  if (!sprite.texture) return nullptr;
  // The texture's longer side on screen, if the sprite's region is drawn this large.
  const float across = (q.corner[1] - q.corner[0]).Length() / RepeatsOf(repeats.x);
  const float up = (q.corner[3] - q.corner[0]).Length() / RepeatsOf(repeats.y);
  const Texture& t = *sprite.texture;
  // Scales from the region up to the whole texture: a 128 wide region of a 512 wide texture, drawn
  // 64 pixels wide, needs the texture at 256.
  const float wide = across * float(t.width) / std::max(1.f, sprite.rect.w);
  const float tall = up * float(t.height) / std::max(1.f, sprite.rect.h);
  return ctx.textures->Get(sprite.texture, std::max(wide, tall));
}

const DrawTexture* SmearedSpriteTexture(DrawContext& ctx, const Sprite& sprite, const Quad& q, const SpritePaint& paint,
                                        int arcDegrees) {
  if (!sprite.texture) return nullptr;
  const Texture& t = *sprite.texture;
  const bool whole = sprite.rect.x == 0 && sprite.rect.y == 0 && sprite.rect.w == float(t.width) &&
                     sprite.rect.h == float(t.height);
  const bool untiled = paint.tiling.offset == Vec2{0, 0} && paint.tiling.scale == Vec2{1, 1};
  if (!whole || !untiled) return nullptr;
  const float across = (q.corner[1] - q.corner[0]).Length(), up = (q.corner[3] - q.corner[0]).Length();
  return ctx.textures->GetSmeared(sprite.texture, std::max(across, up), arcDegrees);
}

TextureTransform SnapScrollToPixels(const Sprite& sprite, const Quad& q, TextureTransform tiling) {
  if (!sprite.texture) return tiling;
  const Texture& t = *sprite.texture;
  // Screen pixels per whole texture width (height) as drawn.
  auto snap = [](float offset, float quadPixels, float regionShare, float scale) {
    // How many texture widths (or heights) the quad spans; the sign is dropped because only the
    // length matters for the pixel step.
    const float span = std::fabs(regionShare * scale);
    // Only a pattern that repeats: a region picked out of a sheet must stay where it is.
    if (std::fabs(scale) < 1 || !(span > 0) || !(quadPixels > 0)) return offset;
    const float pixelsPerUnit = quadPixels / span;
    // A whole texture at scale 2 on a 100 pixel side has 50 pixels per unit, so an offset of 0.013
    // is 0.65 pixels, rounds to 1 and becomes 0.02.
    const float snapped = std::round(offset * pixelsPerUnit) / pixelsPerUnit;
    // Extreme values can overflow the product or the quotient; the offset given is then kept.
    return std::isfinite(snapped) ? snapped : offset;
  };
  const float across = (q.corner[1] - q.corner[0]).Length(), up = (q.corner[3] - q.corner[0]).Length();
  tiling.offset.x = snap(tiling.offset.x, across, sprite.rect.w / float(std::max(1, t.width)), tiling.scale.x);
  tiling.offset.y = snap(tiling.offset.y, up, sprite.rect.h / float(std::max(1, t.height)), tiling.scale.y);
  return tiling;
}

bool PaintSprite(DrawContext& ctx, const Sprite& sprite, const Quad& q, const SpritePaint& paint) {
  const DrawTexture* t = SpriteTexture(ctx, sprite, q, paint.tiling.scale);
  if (!t) return false;
  SpritePaint snapped = paint;
  // Snapping changes only the offset, so the texture chosen above from the scale still fits.
  snapped.tiling = SnapScrollToPixels(sprite, q, paint.tiling);
  DrawTiledQuad(ctx, t->texture, q, SpriteUv(sprite, snapped), paint.color);
  return true;
}
