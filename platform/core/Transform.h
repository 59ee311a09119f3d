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
  // Filled by the layout pass: the rectangle in canvas units and on screen.
  Rect canvasRect;
  Rect screenRect;
};
