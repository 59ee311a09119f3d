// Masks draw nothing; they clip their object's children to its rectangle.
#include "platform/core/GameObject.h"
#include "platform/render/ComponentDrawer.h"
#include "platform/ui/RectMask2D.h"

namespace {

class RectMask2DDrawer : public DrawerFor<RectMask2D> {
  DrawLayer layer() const override { return DrawLayer::Interface; }
  std::optional<Rect> Clip(const RectMask2D& mask) const override {
    const GameObject* o = mask.gameObject();
    if (!o || !o->rect) return std::nullopt;
    return o->rect->screenRect;
  }
  void Paint(RectMask2D&, DrawContext&) override {}
};

}  // namespace

SPINNER_DRAWER(RectMask2DDrawer)
