// Rectangle layout: where each interface object's rectangle lies, from its
// anchors (fractions of the parent's rectangle), pivot, anchoredPosition (the
// pivot's offset from the anchors' reference point) and sizeDelta (size beyond
// the anchors' span). Results go into the RectTransform: localRect (own
// units), canvasRect (canvas units), screenRect (pixels, origin bottom-left),
// canvasScale (local scales multiplied down from the canvas). Rotation is not
// part of the layout; the front end may rotate what it draws.
//
// Transform.localPosition mirrors the pivot's place in the parent: game code
// may move an interface object through either; see RectTransform.
#pragma once
#include "platform/core/GameObject.h"

class Canvas;

namespace RectLayout {
// Sets up a canvas root's rectangle: the whole screen, in canvas units.
void PlaceCanvasRoot(GameObject& root, float scaleFactor, Vec2 screenSize);
// Places one object in its parent's laid-out rectangle; gives the object a
// default RectTransform when it has none.
void Place(GameObject& object, const RectTransform& parent, float scaleFactor);
// Places the object again in its parent's last layout (after game code moved it).
void PlaceInParent(GameObject& object);

// The topmost object above (or at) `object` that carries a Canvas; null outside any canvas.
GameObject* CanvasRootOf(const GameObject& object);
// The scale factor of the canvas holding `object` at its last layout; 1 outside any canvas.
float ScaleFactorOf(const GameObject& object);
}  // namespace RectLayout
