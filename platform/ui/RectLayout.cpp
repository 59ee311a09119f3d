/*
 * Computes interface rectangles from the parent down. Place first settles the pivot and size in
 * the parent's own units, then carries them through the accumulated scales into canvas units, and
 * finally multiplies by the scale factor to get pixels. It reads the parent's localRect,
 * canvasRect and canvasScale, so the parent must be placed first, beginning with PlaceCanvasRoot.
 */
#include "platform/ui/RectLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"

namespace {

// The pivot's point in canvas units, from a laid-out rectangle.
Vec2 PivotInCanvas(const RectTransform& r) {
  auto axis = [](float lo, float size, float pivot, float scale) {
    return scale >= 0 ? lo + size * pivot : lo + size * (1 - pivot);
  };
  return {axis(r.canvasRect.x, r.canvasRect.w, r.pivot.x, r.canvasScale.x),
          axis(r.canvasRect.y, r.canvasRect.h, r.pivot.y, r.canvasScale.y)};
}

// One axis of a rectangle given by its pivot's canvas point, its local span and scale.
void Span(float pivotCanvas, float localLo, float size, float scale, float& outLo, float& outSize) {
  const float a = pivotCanvas + scale * localLo;
  const float b = pivotCanvas + scale * (localLo + size);
  // Under a negative scale the ends swap. Pivot 75, localLo -25, size 100 and scale -1 give a =
  // 100 and b = 0, stored as low edge 0 and size 100.
  outLo = std::min(a, b);
  outSize = std::abs(b - a);
}

Rect ToScreen(const Rect& r, float scaleFactor) {
  return {r.x * scaleFactor, r.y * scaleFactor, r.w * scaleFactor, r.h * scaleFactor};
}

}  // namespace

namespace RectLayout {

void PlaceCanvasRoot(GameObject& root, float scaleFactor, Vec2 screenSize) {
  if (!root.rect) root.rect.emplace();
  RectTransform& r = *root.rect;
  // A screen 1920 pixels wide at scale factor 2 is 960 canvas units wide. The factor must not be
  // zero.
  const Vec2 size = screenSize / scaleFactor;
  r.sizeDelta = size;
  r.anchoredPosition = size / 2;
  r.localRect = {-size.x * r.pivot.x, -size.y * r.pivot.y, size.x, size.y};
  r.canvasRect = {0, 0, size.x, size.y};
  r.canvasScale = {1, 1};
  r.screenRect = ToScreen(r.canvasRect, scaleFactor);
}

void Place(GameObject& object, const RectTransform& parent, float scaleFactor) {
  if (!object.rect) object.rect.emplace();
  RectTransform& r = *object.rect;
  const Rect& p = parent.localRect;
  // The parent's localRect has its origin at the parent's pivot. With x = -50 and w = 100, an
  // anchor of 0.25 lies at -25.
  const Vec2 anchorLo{p.x + r.anchorMin.x * p.w, p.y + r.anchorMin.y * p.h};
  const Vec2 anchorHi{p.x + r.anchorMax.x * p.w, p.y + r.anchorMax.y * p.h};
  const Vec2 span = anchorHi - anchorLo;
  // With equal anchors the span is zero and sizeDelta is the whole size; with anchors 100 apart, a
  // sizeDelta of -20 leaves 80.
  const Vec2 size = span + r.sizeDelta;
  const Vec2 reference{anchorLo.x + span.x * r.pivot.x, anchorLo.y + span.y * r.pivot.y};

  // Whoever wrote last wins: a moved Transform becomes the anchored position.
  Vec3& local = object.transform.localPosition;
  if (local.xy() != r.laidOutLocalPosition) r.anchoredPosition = local.xy() - reference;
  const Vec2 pivotLocal = reference + r.anchoredPosition;
  local.x = pivotLocal.x, local.y = pivotLocal.y;
  // Must match what was just written to localPosition, or the next layout would take its own
  // result for a move by game code.
  r.laidOutLocalPosition = pivotLocal;

  r.localRect = {-size.x * r.pivot.x, -size.y * r.pivot.y, size.x, size.y};
  const Vec3& s = object.transform.localScale;
  r.canvasScale = {parent.canvasScale.x * s.x, parent.canvasScale.y * s.y};
  // The parent's pivot is the origin in which pivotLocal is measured, so the scaled offset is
  // added to it.
  const Vec2 parentPivot = PivotInCanvas(parent);
  const Vec2 pivotCanvas{parentPivot.x + parent.canvasScale.x * pivotLocal.x,
                         parentPivot.y + parent.canvasScale.y * pivotLocal.y};
  Span(pivotCanvas.x, r.localRect.x, size.x, r.canvasScale.x, r.canvasRect.x, r.canvasRect.w);
  Span(pivotCanvas.y, r.localRect.y, size.y, r.canvasScale.y, r.canvasRect.y, r.canvasRect.h);
  r.screenRect = ToScreen(r.canvasRect, scaleFactor);
}

void PlaceInParent(GameObject& object) {
  if (CanvasRootOf(object) == &object) return;  // a canvas root fills the screen
  GameObject* parent = object.parent();
  if (!parent || !parent->rect) return;
  Place(object, *parent->rect, ScaleFactorOf(object));
}

GameObject* CanvasRootOf(const GameObject& object) {
  GameObject* root = nullptr;
  // Climbs to the very top instead of stopping at the first Canvas, so a nested canvas uses the
  // outermost one's scale.
  for (auto* o = const_cast<GameObject*>(&object); o; o = o->parent())
    if (o->GetComponent<Canvas>()) root = o;
  return root;
}

float ScaleFactorOf(const GameObject& object) {
  GameObject* root = CanvasRootOf(object);
  Canvas* canvas = root ? root->GetComponent<Canvas>() : nullptr;
  // A factor of zero or less counts as 1, because ScrollRect::Drag divides by the result.
  return canvas && canvas->scaleFactor > 0 ? canvas->scaleFactor : 1;
}

}  // namespace RectLayout
