// The focus ring: a frame round the control the keys have reached, bright
// inside a dark edge so that it shows on light art and dark alike. It is
// drawn with the control, before the control's children, just outside its
// rectangle.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/ComponentDrawer.h"
#include "platform/render/Quad.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

namespace {

const Color kRingColor{1.f, 0.82f, 0.12f, 1.f};
const Color kEdgeColor{0.12f, 0.05f, 0.2f, 0.7f};

// A frame of `width` pixels inside `outer`.
void Frame(const DrawContext& ctx, const Rect& outer, float width, Color color) {
  const Rect& r = outer;
  FillQuad(ctx, Quad::FromRect({r.x, r.y, r.w, width}), color);                          // bottom
  FillQuad(ctx, Quad::FromRect({r.x, r.y + r.h - width, r.w, width}), color);            // top
  FillQuad(ctx, Quad::FromRect({r.x, r.y + width, width, r.h - 2 * width}), color);      // left
  FillQuad(ctx, Quad::FromRect({r.x + r.w - width, r.y + width, width, r.h - 2 * width}), color);  // right
}

Rect Grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

class FocusRingDrawer : public DrawerFor<Selectable> {
  DrawLayer layer() const override { return DrawLayer::Interface; }

  void Paint(Selectable& control, DrawContext& ctx) override {
    const GameObject& o = *control.gameObject();
    if (&o != EventSystem::focusedGameObject() || !o.rect) return;
    const Rect& area = o.rect->screenRect;
    if (area.w <= 0 || area.h <= 0) return;
    // About 4 pixels on a 720-pixel screen, never under 3.
    const float width = std::max(3.f, float(std::min(ctx.screenWidth, ctx.screenHeight)) / 170.f);
    const Rect ring = Grown(area, width);
    Frame(ctx, Grown(ring, 1.5f), width + 3.f, kEdgeColor);
    Frame(ctx, ring, width, kRingColor);
  }
};

}  // namespace

SPINNER_DRAWER(FocusRingDrawer)
