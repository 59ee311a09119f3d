// Canvases draw nothing themselves: each opens an interface layer, ordered
// by its sortingOrder, that the interface below it is drawn into.
#include "platform/render/ComponentDrawer.h"
#include "platform/ui/Canvas.h"

namespace {

class CanvasDrawer : public DrawerFor<Canvas> {
  DrawLayer layer() const override { return DrawLayer::Canvas; }
  int Order(const Canvas& c) const override { return c.sortingOrder; }
  void Paint(Canvas&, DrawContext&) override {}
};

}  // namespace

SPINNER_DRAWER(CanvasDrawer)
