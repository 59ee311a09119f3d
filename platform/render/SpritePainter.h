// Paints a sprite (a region of a texture) over a quad, with the texture
// offset and scale of a material, mirroring and a colour. Shared by the world
// sprites, the particles and the interface images.
#pragma once
#include "platform/graphics/Sprite.h"
#include "platform/render/Quad.h"

struct TextureTransform {
  Vec2 offset{0, 0};
  Vec2 scale{1, 1};
};

struct SpritePaint {
  TextureTransform tiling;
  bool flipX = false;
  bool flipY = false;
  Color color;
};

// The sprite's region in texture coordinates (0..1, v up), after tiling and mirroring.
UvRect SpriteUv(const Sprite& sprite, const SpritePaint& paint);

// The GPU copy of the sprite's texture for a quad of that size on screen,
// repeated `repeats` times across it (a material's tiling): sized for one
// repeat, not the whole quad. Null when unavailable.
const DrawTexture* SpriteTexture(DrawContext& ctx, const Sprite& sprite, const Quad& onScreen, Vec2 repeats = {1, 1});

// The copy of the sprite's texture as it looks turning fast, for a quad of
// that size on screen (see TextureCache::GetSmeared); null while it is being
// made, and for a sprite cut from a larger texture or tiled by a material,
// which does not turn about the texture's centre.
const DrawTexture* SmearedSpriteTexture(DrawContext& ctx, const Sprite& sprite, const Quad& onScreen,
                                        const SpritePaint& paint, int arcDegrees);

// The tiling with its offset moved to whole screen pixels along each axis
// the texture repeats on: a slowly scrolling pattern then changes the
// picture only when it has moved a pixel, not every frame.
TextureTransform SnapScrollToPixels(const Sprite& sprite, const Quad& onScreen, TextureTransform tiling);

// False when the sprite's texture cannot be drawn.
bool PaintSprite(DrawContext& ctx, const Sprite& sprite, const Quad& onScreen, const SpritePaint& paint);
