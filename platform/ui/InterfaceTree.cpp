/*
 * Rebuilds the flat list of interface nodes that drawing and pointer hits share. Rebuild collects
 * the outermost enabled canvases, sorts them and walks each one, and Walk places an object's
 * children before it descends into them. A node refers to its parent by index, and parents come
 * before their children, so ControlOf and ScrollViewOf climb by following indices downwards to -1.
 * Nodes hold plain pointers to objects and components, so the list must not outlive them.
 * LayoutCanvas does the layout alone and leaves the list untouched.
 */
#include "platform/ui/InterfaceTree.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace {

// Reaches from -1e9 to 1e9 on both axes, so the first mask met decides the clip by itself.
constexpr Rect kNoClip{-1e9f, -1e9f, 2e9f, 2e9f};

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not meet get size zero, not a negative one: spans 0..10 and 20..30 give x0
  // = 20 and x1 = 10, hence width 0.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// What the interface needs of an object's components, told apart by their
// type record rather than by a cast per component: this runs for every
// interface object every frame.
struct Parts {
  Graphic* graphic = nullptr;
  Selectable* selectable = nullptr;
  ScrollRect* scroll = nullptr;
  const GridLayoutGroup* grid = nullptr;
  bool mask = false;
};

// Matches exact types, so a class derived from one of these is not recognised. Disabled and
// destroyed components are passed over. Of several images or texts the first counts; of several
// buttons, scroll views or grids the last does.
Parts PartsOf(const GameObject& object) {
  static const TypeInfo* kImage = &Image::StaticType();
  static const TypeInfo* kText = &Text::StaticType();
  static const TypeInfo* kButton = &Button::StaticType();
  static const TypeInfo* kScroll = &ScrollRect::StaticType();
  static const TypeInfo* kGrid = &GridLayoutGroup::StaticType();
  static const TypeInfo* kMask = &RectMask2D::StaticType();
  Parts parts;
  for (auto& c : object.components()) {
    if (c->IsDestroyed() || !c->enabled()) continue;
    const TypeInfo* type = &c->Type();
    if (type == kImage || type == kText) {
      if (!parts.graphic) parts.graphic = static_cast<Graphic*>(c.get());
    } else if (type == kButton) {
      parts.selectable = static_cast<Selectable*>(c.get());
    } else if (type == kScroll) {
      parts.scroll = static_cast<ScrollRect*>(c.get());
    } else if (type == kGrid) {
      parts.grid = static_cast<const GridLayoutGroup*>(c.get());
    } else if (type == kMask) {
      parts.mask = true;
    }
  }
  return parts;
}

float ScaleOf(GameObject& root, Vec2 screenSize) {
  auto* scaler = root.GetComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->ScaleFor(screenSize) : 1.f;
}

// Lays out the children of an object whose own rectangle is done.
void LayoutBelow(GameObject& object, const GridLayoutGroup* grid, float scaleFactor) {
  // The grid goes first, so that Place reads the children's settings as the grid left them.
  if (grid) grid->Arrange(object);
  for (auto& child : object.children()) {
    if (child->IsDestroyed()) continue;
    RectLayout::Place(*child, *object.rect, scaleFactor);
  }
}

void LayoutTree(GameObject& object, float scaleFactor) {
  // One whole level is placed before any child is entered, because Place needs the parent's
  // finished rectangle.
  LayoutBelow(object, PartsOf(object).grid, scaleFactor);
  for (auto& child : object.children())
    if (!child->IsDestroyed()) LayoutTree(*child, scaleFactor);
}

}  // namespace

// Unlike Walk, this also goes down into inactive children, since LayoutTree skips only destroyed
// ones. Code can thus get rectangles for parts that are switched off.
void InterfaceTree::LayoutCanvas(GameObject& root, Vec2 screenSize) {
  auto* canvas = root.GetComponent<Canvas>();
  const float scale = ScaleOf(root, screenSize);
  if (canvas) canvas->scaleFactor = scale;
  RectLayout::PlaceCanvasRoot(root, scale, screenSize);
  LayoutTree(root, scale);
}

void InterfaceTree::FindCanvases(GameObject& object, int& found) {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  // A disabled canvas does not end the search; enabled canvases below it are still found and
  // become roots of their own.
  if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
    canvases_.push_back({canvas, found++});
    return;  // a canvas below is part of this one
  }
  for (auto& child : object.children()) FindCanvases(*child, found);
}

void InterfaceTree::Rebuild(Vec2 screenSize) {
  nodes_.clear();
  canvases_.clear();
  int found = 0;
  for (Scene* scene : Engine::Get().LoadedScenes())
    for (auto& root : scene->roots) FindCanvases(*root, found);
  // Stability keeps canvases of equal order as they were discovered: A, B, C with orders 1, 0, 1
  // come out as B, A, C, which puts C on top.
  std::stable_sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
    return a.canvas->sortingOrder < b.canvas->sortingOrder;
  });
  for (auto& entry : canvases_) {
    GameObject& root = *entry.canvas->gameObject();
    const float scale = ScaleOf(root, screenSize);
    // Kept on the canvas because RectLayout::ScaleFactorOf reads it later, when a scroll view
    // moves its content between two layouts.
    entry.canvas->scaleFactor = scale;
    RectLayout::PlaceCanvasRoot(root, scale, screenSize);
    Walk(root, -1, scale, true, kNoClip);
  }
}

void InterfaceTree::Walk(GameObject& object, int parent, float scaleFactor, bool visible, const Rect& clip) {
  const Parts parts = PartsOf(object);
  const int index = static_cast<int>(nodes_.size());
  Canvas* canvas = parent < 0 ? object.GetComponent<Canvas>() : nodes_[parent].canvas;
  // Filled where it lies: a node put together aside and copied in stalls on
  // every field, and this runs for every interface object twice a frame.
  InterfaceNode& node = nodes_.emplace_back();
  node.object = &object;
  node.canvas = canvas;
  node.parent = parent;
  node.graphic = parts.graphic;
  node.selectable = parts.selectable;
  node.scroll = parts.scroll;
  node.visible = visible;
  node.masking = parts.mask;
  node.clip = clip;

  // What is switched off is neither drawn nor hit, so the frame neither lists
  // nor lays it out; Interface::Layout places it when code asks for its rectangle.
  if (!visible) return;
  LayoutBelow(object, parts.grid, scaleFactor);
  // The object's own node keeps the clip from above; its mask narrows only what lies below. With a
  // clip of 0..100 and a mask of 50..150, the children get 50..100.
  const Rect childClip = parts.mask ? Intersect(clip, object.rect->screenRect) : clip;
  for (auto& child : object.children())
    if (!child->IsDestroyed() && child->activeSelf()) Walk(*child, index, scaleFactor, true, childClip);
}

// Runs backwards through the draw order, so the first match is the one drawn last. A point inside
// the rectangle but outside the clip misses, and the search goes on to the nodes behind.
int InterfaceTree::HitTest(Vec2 p) const {
  for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
    const InterfaceNode& n = nodes_[i];
    if (!n.visible || !n.graphic || !n.graphic->raycastTarget) continue;
    if (n.object->rect->screenRect.Contains(p) && n.clip.Contains(p)) return i;
  }
  return -1;
}

// A miss from HitTest can be passed straight in: with -1 the loop does not start and the result is
// null.
Selectable* InterfaceTree::ControlOf(int node) const {
  for (int i = node; i >= 0; i = nodes_[i].parent)
    if (nodes_[i].selectable) return nodes_[i].selectable;
  return nullptr;
}

ScrollRect* InterfaceTree::ScrollViewOf(int node) const {
  for (int i = node; i >= 0; i = nodes_[i].parent)
    if (nodes_[i].scroll) return nodes_[i].scroll;
  return nullptr;
}
