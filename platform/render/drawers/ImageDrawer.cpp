// Interface images: the sprite (or a plain rectangle of colour) over the
// object's screen rectangle, kept to the sprite's shape when asked, turned
// about the pivot with the object, showing only the filled part.
#include "platform/core/GameObject.h"
#include "platform/render/ComponentDrawer.h"
#include "platform/render/FillShape.h"
#include "platform/render/SpritePainter.h"
#include "platform/ui/Image.h"

namespace {

FillSpec FillOf(const Image& image) {
  if (image.type != Image::ImageType::Filled) return {};
  FillSpec spec;
  spec.amount = image.fillAmount;
  spec.origin = image.fillOrigin;
  spec.clockwise = image.fillClockwise;
  switch (image.fillMethod) {
    case Image::FillMethod::Horizontal: spec.kind = FillKind::Horizontal; break;
    case Image::FillMethod::Vertical: spec.kind = FillKind::Vertical; break;
    case Image::FillMethod::Radial360: spec.kind = FillKind::Radial360; break;
  }
  return spec;
}

// The rectangle turned with the object about its pivot.
Quad OnScreen(const GameObject& o, const Rect& r) {
  const RectTransform& rt = *o.rect;
  const float degrees = o.WorldRotationZ();
  if (degrees == 0) return Quad::FromRect(r);
  const Rect& full = rt.screenRect;
  const Vec2 pivot{full.x + rt.pivot.x * full.w, full.y + rt.pivot.y * full.h};
  const Vec2 local{r.w > 0 ? (pivot.x - r.x) / r.w : 0.5f, r.h > 0 ? (pivot.y - r.y) / r.h : 0.5f};
  return Quad::Around(pivot, {r.w, r.h}, local, degrees);
}

class ImageDrawer : public DrawerFor<Image> {
  DrawLayer layer() const override { return DrawLayer::Interface; }

  void Paint(Image& image, DrawContext& ctx) override {
    const GameObject& o = *image.gameObject();
    const Color color = image.DrawColor();
    if (!o.rect || color.a <= 0) return;
    const Rect area = image.FittedRect(o.rect->screenRect);
    if (area.w <= 0 || area.h <= 0) return;
    const Quad q = OnScreen(o, area);
    const auto triangles = FillTriangles(FillOf(image));
    if (triangles.empty()) return;
    if (!image.sprite || !image.sprite->texture) return PaintFill(ctx, nullptr, q, {}, triangles, color);
    const DrawTexture* t = SpriteTexture(ctx, *image.sprite, q);
    if (!t) return;  // the art could not be loaded: logged once by the cache
    PaintFill(ctx, t->texture, q, SpriteUv(*image.sprite, {}), triangles, color);
  }
};

}  // namespace

SPINNER_DRAWER(ImageDrawer)
