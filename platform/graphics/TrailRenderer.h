// A ribbon left behind by a moving object: the object's recent world
// positions, each kept for `time` seconds of game time, drawn as a strip from
// `startWidth` at the object to `endWidth` at the oldest point, painted with
// the renderer's material (whose texture offset and scale flip-book effects
// animate).
#pragma once
#include <deque>

#include "platform/core/ColorTarget.h"
#include "platform/graphics/Renderer.h"

class TrailRenderer : public Renderer, public ColorTarget {
  SPINNER_COMPONENT(TrailRenderer)
 public:
  struct Point {
    Vec2 position;  // world units
    double born = 0;  // game time
  };

  float time = 5;
  float startWidth = 1;
  float endWidth = 0;
  float minVertexDistance = 0.1f;
  bool emitting = true;
  Color color;
  int sortingOrder = 0;
  // Bounds the memory of a fast object with a long trail.
  static constexpr size_t kMaxPoints = 512;

  void OnEnable() override;
  void Update() override;
  void Clear() { points_.clear(); }

  // Oldest first; the front end joins them into a strip.
  const std::deque<Point>& points() const { return points_; }
  // 0 at the object, 1 at a point about to vanish.
  float AgeFraction(const Point& p) const;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

 private:
  std::deque<Point> points_;
};
