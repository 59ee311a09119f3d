// Where an object sits: position, Euler rotation in degrees and scale, local to
// its parent. Interface objects also carry a RectTransform, laid out by the
// interface toolkit.
#pragma once
#include "platform/core/Math.h"

struct Transform {
  Vec3 localPosition;
  Vec3 localEulerAngles;  // degrees
  Vec3 localScale{1, 1, 1};
};

struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // The corners' distances from their anchors (lower-left and upper-right);
  // setting one keeps the other corner where it is.
  Vec2 offsetMin() const { return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y}; }
  Vec2 offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
  }
  void SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    sizeDelta -= d;
    anchoredPosition += Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
  }
  void SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta += d;
    anchoredPosition += Vec2{d.x * pivot.x, d.y * pivot.y};
  }

  // Filled by the layout pass (platform/ui/RectLayout.h):
  Rect localRect;           // own units, relative to the pivot (its w, h: the rectangle's size)
  Rect canvasRect;          // in canvas units, lower-left origin
  Rect screenRect;          // in screen pixels, lower-left origin
  Vec2 canvasScale{1, 1};   // product of local scales from the canvas down to this object
  // The local position the layout last wrote; a different one means game code
  // moved the object through its Transform, which then wins over anchoredPosition.
  Vec2 laidOutLocalPosition;
};
