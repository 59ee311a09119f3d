// The interface as the frame sees it: every canvas laid out, and its objects
// in draw order (canvases by sortingOrder, then parents before children and
// earlier siblings before later ones). The front end draws the nodes in this
// order; pointers hit them in the reverse order, topmost first.
//
// Drawing (after InterfaceSystem::Draw has laid out, until the frame ends):
//   for each node of Engine::Get().GetSystem<InterfaceSystem>()->tree().nodes():
//     skip it unless `visible` and `graphic` is set; clip to `clip`;
//     the area is object->rect->screenRect (pixels, origin bottom-left), the
//     colour graphic->DrawColor();
//     an Image draws its sprite (none: a plain rectangle), FittedRect() when
//     preserveAspect, only fillAmount of it (by fillMethod/fillOrigin) when its
//     type is Filled;
//     a Text draws `text` at fontSize x canvas->scaleFactor x rect->canvasScale.y
//     pixels, placed by `alignment`, wrapped to the area; bestFit picks the size.
#pragma once
#include <vector>

#include "platform/core/GameObject.h"

class Canvas;
class Graphic;
class Selectable;
class ScrollRect;

struct InterfaceNode {
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;
  int parent = -1;  // index of the parent's node; -1 for a canvas root
  Graphic* graphic = nullptr;  // the object's image or text
  Selectable* selectable = nullptr;
  ScrollRect* scroll = nullptr;
  bool visible = false;  // the object is on in the hierarchy
  bool masking = false;  // a RectMask2D clips the children to this rectangle
  Rect clip;             // screen pixels: what masks above leave visible
};

class InterfaceTree {
 public:
  // Lays out every active canvas of the loaded scenes and lists the nodes.
  void Rebuild(Vec2 screenSize);
  void Clear() { nodes_.clear(); }
  const std::vector<InterfaceNode>& nodes() const { return nodes_; }

  // The topmost node whose image or text takes pointers at `screenPos`; -1 for none.
  int HitTest(Vec2 screenPos) const;
  // The nearest control (or scroll view) at or above a node; null for none.
  Selectable* ControlOf(int node) const;
  ScrollRect* ScrollViewOf(int node) const;

  // Lays out one canvas and everything below it, listing nothing.
  static void LayoutCanvas(GameObject& root, Vec2 screenSize);

 private:
  void FindCanvases(GameObject& object, int& found);
  void Walk(GameObject& object, int parent, float scaleFactor, bool visible, const Rect& clip);

  struct CanvasEntry {
    Canvas* canvas;
    int found;  // order of discovery: the tie-breaker for equal sorting orders
  };
  std::vector<CanvasEntry> canvases_;
  std::vector<InterfaceNode> nodes_;
};
