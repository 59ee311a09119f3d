/*
 * Records the object's path as a queue of points in order of birth: Update drops expired points at
 * the front and adds the current position at the back.
 */
#include "platform/graphics/TrailRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
  ReflectRenderer(t);
  t.Setting("time", &TrailRenderer::time)
      .Setting("startWidth", &TrailRenderer::startWidth)
      .Setting("endWidth", &TrailRenderer::endWidth)
      .Setting("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Setting("emitting", &TrailRenderer::emitting)
      .Setting("color", &TrailRenderer::color)
      .Setting("sortingOrder", &TrailRenderer::sortingOrder)
      .Op("Clear", &TrailRenderer::Clear);
}

SPINNER_REGISTER_COMPONENT(TrailRenderer)

// A trail switched back on starts where the object is now, not where it was.
void TrailRenderer::OnEnable() { points_.clear(); }

void TrailRenderer::Update() {
  const double now = Time::time;
  while (!points_.empty() && now - points_.front().born >= time) points_.pop_front();
  // Expiry has already run, so a trail that stops emitting still fades away.
  if (!emitting) return;
  Vec2 here = gameObject()->WorldPosition().xy();
  // Measured from the last kept point, not the last frame, so slow movement adds up until it earns
  // a point.
  if (!points_.empty() && (here - points_.back().position).Length() < minVertexDistance) return;
  points_.push_back({here, now});
  if (points_.size() > kMaxPoints) points_.pop_front();
}

float TrailRenderer::AgeFraction(const Point& p) const {
  // Avoids dividing by zero. Otherwise, with a time of 5, a point 2 seconds old gives 0.4.
  if (time <= 0) return 1;
  return Clamp01(static_cast<float>((Time::time - p.born) / time));
}
