// A picture on the interface: a sprite (or a plain rectangle of `color` when
// there is none) stretched over the object's rectangle. A filled image shows
// only the part `fillAmount` of it: a progress bar, a radial countdown.
#pragma once
#include "platform/graphics/Sprite.h"
#include "platform/ui/EnumSetting.h"
#include "platform/ui/Graphic.h"

class Image : public Graphic {
  SPINNER_COMPONENT(Image)
 public:
  enum class ImageType { Simple, Filled };
  // Horizontal: fillOrigin 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left; it sweeps clockwise unless fillClockwise is off.
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  SpriteRef sprite;
  ImageType type = ImageType::Simple;  // scene data: "imageType" ("type" names the component)
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;  // draw the sprite at its own shape, centred in the rectangle

  float fillAmount = 1;  // 0..1; drawn clamped to that range

  // Where the sprite is drawn inside `area` (screen pixels) when preserveAspect is on.
  Rect FittedRect(Rect area) const;
};

template <> struct EnumNames<Image::ImageType> { static constexpr const char* names[] = {"Simple", "Filled"}; };
template <> struct EnumNames<Image::FillMethod> {
  static constexpr const char* names[] = {"Horizontal", "Vertical", "Radial360"};
};
