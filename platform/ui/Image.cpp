/*
 * Exposes the image's settings and fits its sprite into an area. FittedRect returns the area
 * unchanged when there is no usable shape to keep, which also avoids dividing by zero.
 */
#include "platform/ui/Image.h"

#include "platform/graphics/SpriteCodec.h"

SPINNER_REGISTER_COMPONENT(Image)

void Image::Reflect(TypeBuilder<Image>& t) {
  ReflectGraphic(t);
  t.Setting("sprite", &Image::sprite)
      .Setting("imageType", &Image::type)
      .Setting("fillMethod", &Image::fillMethod)
      .Setting("fillAmount", &Image::fillAmount)
      .Setting("fillOrigin", &Image::fillOrigin)
      .Setting("fillClockwise", &Image::fillClockwise)
      .Setting("preserveAspect", &Image::preserveAspect);
}

Rect Image::FittedRect(Rect area) const {
  if (!preserveAspect || !sprite || sprite->rect.w <= 0 || sprite->rect.h <= 0 || area.w <= 0 || area.h <= 0)
    return area;
  const float spriteAspect = sprite->rect.w / sprite->rect.h;
  // A square sprite in a 300 by 200 area: 1.5 > 1, so the height rules, the width becomes 200 and
  // 50 is left free on each side.
  if (area.w / area.h > spriteAspect) {
    float w = area.h * spriteAspect;
    return {area.x + (area.w - w) / 2, area.y, w, area.h};
  }
  float h = area.w / spriteAspect;
  return {area.x, area.y + (area.h - h) / 2, area.w, h};
}
