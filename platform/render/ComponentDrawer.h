// One drawer per kind of drawn component, each in its own file under
// platform/render/drawers/. The scene renderer walks the hierarchy and asks
// the registry which drawer, if any, paints each component it meets.
//
// Adding a kind: in drawers/ThingDrawer.cpp
//   class ThingDrawer : public DrawerFor<Thing> {
//     DrawLayer layer() const override { return DrawLayer::Interface; }
//     void Paint(Thing& thing, DrawContext& ctx) override { ... }
//   };
//   SPINNER_DRAWER(ThingDrawer)
#pragma once
#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/render/DrawContext.h"

enum class DrawLayer {
  World,      // drawn through the main camera, ordered by sorting order
  Canvas,     // opens an interface layer; the interface below it is drawn with it
  Interface,  // drawn on the canvas above it, in hierarchy order
};

class ComponentDrawer {
 public:
  virtual ~ComponentDrawer() = default;
  virtual bool Draws(const Component& component) const = 0;
  virtual DrawLayer layer() const = 0;
  // World drawers and canvases: lower orders are drawn first (further back).
  virtual int SortingOrder(const Component&) const { return 0; }
  // A mask: the screen rectangle (lower-left origin) that the object's
  // children are clipped to; none for everything else.
  virtual std::optional<Rect> ClipForChildren(const Component&) const { return std::nullopt; }
  virtual void Draw(Component& component, DrawContext& ctx) = 0;
};

template <class C>
class DrawerFor : public ComponentDrawer {
 public:
  bool Draws(const Component& component) const override { return dynamic_cast<const C*>(&component); }
  int SortingOrder(const Component& component) const override { return Order(static_cast<const C&>(component)); }
  std::optional<Rect> ClipForChildren(const Component& component) const override {
    return Clip(static_cast<const C&>(component));
  }
  void Draw(Component& component, DrawContext& ctx) override { Paint(static_cast<C&>(component), ctx); }

 protected:
  virtual int Order(const C&) const { return 0; }
  virtual std::optional<Rect> Clip(const C&) const { return std::nullopt; }
  virtual void Paint(C& component, DrawContext& ctx) = 0;
};

namespace Drawers {
void Register(std::unique_ptr<ComponentDrawer> drawer);
// The drawer for this component's class, or null when it draws nothing.
ComponentDrawer* For(const Component& component);
}  // namespace Drawers

#define SPINNER_DRAWER(Cls)                                                          \
  namespace {                                                                        \
  const bool kDrawer_##Cls = (Drawers::Register(std::make_unique<Cls>()), true);    \
  }
