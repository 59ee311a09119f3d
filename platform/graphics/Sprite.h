// A rectangle of a texture with a pivot and a scale from pixels to world units.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/graphics/Texture.h"

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                     // in texture pixels
  Vec2 pivot{0.5f, 0.5f};        // normalised within rect
  float pixelsPerUnit = 100.0f;

  // Size in world units.
  Vec2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }

  // The whole art file NAME as a sprite, cached per name; null when missing.
  static std::shared_ptr<Sprite> Art(const std::string& name);
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                        float pixelsPerUnit, std::string name = {});
};
using SpriteRef = std::shared_ptr<Sprite>;
