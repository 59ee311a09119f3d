/*
 * Moves a content object inside a viewport, by dragging, coasting or springing back. BeginDrag
 * records where pointer and content started, Drag sets the position from those two, and Step runs
 * the motion once the drag is over. While a drag lasts, Step instead measures the velocity that
 * the content will coast with. Limits are compared in canvas units and positions are kept in
 * content units, with ParentScale converting between them. OverrunOffset is the shared test for
 * having passed an end.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/ui/RectLayout.h"

SPINNER_REGISTER_COMPONENT(ScrollRect)

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
  t.Setting("content", &ScrollRect::content)
      .Setting("viewport", &ScrollRect::viewport)
      .Setting("horizontal", &ScrollRect::horizontal)
      .Setting("vertical", &ScrollRect::vertical)
      .Setting("movementType", &ScrollRect::movementType)
      .Setting("elasticity", &ScrollRect::elasticity)
      .Setting("inertia", &ScrollRect::inertia)
      .Setting("decelerationRate", &ScrollRect::decelerationRate)
      .Setting("velocity", &ScrollRect::velocity)
      .Op("StopMovement", &ScrollRect::StopMovement);
}

namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A critically damped spring towards `target` that settles in about `smoothTime`.
float SpringStep(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) with a polynomial, which stays between 0 and 1 for the positive steps
  // used here, so a long frame cannot make the spring blow up.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float next = target + (change + temp) * decay;
  // The two sides agree when next has passed the target in the direction of travel: going from 0
  // to 10, a next of 10.5 makes both true and is set back to 10.
  if ((target - current > 0) == (next > target)) {  // never overshoot the end
    next = target;
    speed = 0;
  }
  return next;
}

// A drag past an end moves the content less and less the farther it goes.
float RubberBand(float overrun, float viewLength) {
  if (viewLength <= 0) return 0;
  return (1 - 1 / (std::abs(overrun) * 0.55f / viewLength + 1)) * viewLength * (overrun < 0 ? -1.f : 1.f);
}

}  // namespace

// Content without a rectangle counts as no content. ContentPosition, SetContentPosition and
// ParentScale use the result unchecked, so their callers must test it first.
GameObject* ScrollRect::ContentObject() const {
  GameObject* c = content.Get();
  return c && c->rect ? c : nullptr;
}

GameObject* ScrollRect::ViewObject() {
  GameObject* v = viewport.Get();
  if (v && v->rect) return v;
  return gameObject()->rect ? gameObject() : nullptr;
}

Vec2 ScrollRect::ContentPosition() const { return ContentObject()->rect->anchoredPosition; }

void ScrollRect::SetContentPosition(Vec2 position) {
  GameObject* c = ContentObject();
  Vec2& p = c->rect->anchoredPosition;
  if (horizontal) p.x = position.x;
  if (vertical) p.y = position.y;
  // Places the content at once, so that its canvasRect agrees with the new position for whatever
  // reads it later in the frame.
  RectLayout::PlaceInParent(*c);
}

Vec2 ScrollRect::ParentScale() const {
  GameObject* parent = ContentObject()->parent();
  Vec2 s = parent && parent->rect ? parent->rect->canvasScale : Vec2{1, 1};
  // A zero scale is replaced by 1, since callers divide by it.
  return {s.x != 0 ? s.x : 1, s.y != 0 ? s.y : 1};
}

float ScrollRect::ViewLength(int axis) {
  GameObject* view = ViewObject();
  if (!view) return 0;
  const Rect& r = view->rect->canvasRect;
  // Converts to content units: a view 300 canvas units wide under a parent scale of 0.5 is 600
  // long.
  return (axis == 0 ? r.w : r.h) / std::abs(At(ParentScale(), axis));
}

Vec2 ScrollRect::OverrunOffset(Vec2 delta) {
  GameObject* view = ViewObject();
  GameObject* c = ContentObject();
  if (!view || !c) return {};
  // Brings canvasRect up to date first, in case the content was moved since the last layout.
  RectLayout::PlaceInParent(*c);
  const Rect& v = view->rect->canvasRect;
  const Vec2 scale = ParentScale();
  Rect r = c->rect->canvasRect;
  r.x += delta.x * scale.x;
  r.y += delta.y * scale.y;
  // Content shorter than the view is treated as the view's length, grown about its pivot.
  const Vec2 pivot = c->rect->pivot;
  // After this the content is at least as long as the view, so at most one end per axis can stand
  // open. A height of 60 in a view of 100 with pivot 1 moves y down by 40, which leaves the top
  // edge where it was.
  if (r.w < v.w) r.x -= (v.w - r.w) * pivot.x, r.w = v.w;
  if (r.h < v.h) r.y -= (v.h - r.h) * pivot.y, r.h = v.h;
  Vec2 offset;
  if (horizontal) {
    // With the view at 0..100 and the content at 10..210, a gap of 10 is open on the left and the
    // offset is -10.
    if (r.x > v.x) offset.x = v.x - r.x;
    else if (r.x + r.w < v.x + v.w) offset.x = (v.x + v.w) - (r.x + r.w);
  }
  if (vertical) {  // a vertical list rests at its top
    if (r.y + r.h < v.y + v.h) offset.y = (v.y + v.h) - (r.y + r.h);
    else if (r.y > v.y) offset.y = v.y - r.y;
  }
  return {offset.x / scale.x, offset.y / scale.y};
}

void ScrollRect::BeginDrag(Vec2 pointer) {
  if (!ContentObject()) return;
  dragging_ = true;
  pointerStart_ = pointer;
  contentStart_ = previousPosition_ = ContentPosition();
}

void ScrollRect::Drag(Vec2 pointer) {
  if (!dragging_ || !ContentObject()) return;
  const Vec2 scale = ParentScale();
  const float pixels = RectLayout::ScaleFactorOf(*gameObject());
  const Vec2 moved = pointer - pointerStart_;
  // Worked out from the start of the drag, not from the last frame, so the rubber band's
  // shortening does not pile up. At scale factor 2 and parent scale 1, 50 pixels move the content
  // 25 units.
  Vec2 position = contentStart_ + Vec2{moved.x / (pixels * scale.x), moved.y / (pixels * scale.y)};
  if (movementType != MovementType::Unrestricted) {
    // OverrunOffset counts from where the content stands now, so the wanted position is passed as
    // a difference.
    const Vec2 offset = OverrunOffset(position - ContentPosition());
    // This puts the content exactly at the end; an Elastic view then gives back part of the
    // overrun. Pulled 100 units too far in a view of 200, it comes to rest about 43 past the end.
    position += offset;
    if (movementType == MovementType::Elastic)
      for (int axis = 0; axis < 2; ++axis)
        if (At(offset, axis) != 0) At(position, axis) -= RubberBand(At(offset, axis), ViewLength(axis));
  }
  SetContentPosition(position);
}

void ScrollRect::Step(float dt) {
  // The drag branch divides by dt, so a frame without time is skipped.
  if (!ContentObject() || dt <= 0) return;
  if (!horizontal) velocity.x = 0;
  if (!vertical) velocity.y = 0;
  const Vec2 current = ContentPosition();
  if (!dragging_) {
    const Vec2 offset = movementType == MovementType::Unrestricted ? Vec2{} : OverrunOffset({});
    if (offset != Vec2{} || velocity != Vec2{}) {
      Vec2 position = current;
      for (int axis = 0; axis < 2; ++axis) {
        float& speed = At(velocity, axis);
        if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
          At(position, axis) = SpringStep(At(current, axis), At(current, axis) + At(offset, axis), speed, elasticity, dt);
          if (std::abs(speed) < 1) speed = 0;
        } else if (inertia) {
          // The power makes the decay independent of frame rate: at 0.135 a speed of 1000 falls to
          // 135 after one second, however that second is divided.
          speed *= std::pow(decelerationRate, dt);
          // Decay alone only nears zero, so speeds below one unit per second are cut off and the
          // view comes to rest.
          if (std::abs(speed) < 1) speed = 0;
          At(position, axis) += speed * dt;
        } else {
          speed = 0;
        }
      }
      if (movementType == MovementType::Clamped) position += OverrunOffset(position - current);
      SetContentPosition(position);
    }
  } else if (inertia) {
    // The drag's velocity, smoothed over about a tenth of a second.
    const Vec2 measured = (current - previousPosition_) / dt;
    // A frame of 0.02 seconds moves the velocity a fifth of the way to the measured one; from 0.1
    // seconds on it is replaced outright.
    velocity = Lerp(velocity, measured, std::min(1.f, dt * 10));
  } else {
    velocity = {};
  }
  // Read after the movement above, so that the next measurement holds only what happened since
  // this step.
  previousPosition_ = ContentPosition();
}

Vec2 ScrollRect::normalizedPosition() {
  GameObject* view = ViewObject();
  GameObject* c = ContentObject();
  if (!view || !c) return {};
  RectLayout::PlaceInParent(*c);
  const Rect& v = view->rect->canvasRect;
  const Rect& r = c->rect->canvasRect;
  auto axis = [](float viewLo, float viewLen, float lo, float len) {
    // Content that fits has no range to divide by, so the answer is just one end or the other.
    if (len <= viewLen) return viewLo > lo ? 1.f : 0.f;
    // Content 300 long starting at -50, in a view of 100 starting at 0, gives 50 / 200 = 0.25.
    return (viewLo - lo) / (len - viewLen);
  };
  return {axis(v.x, v.w, r.x, r.w), axis(v.y, v.h, r.y, r.h)};
}

void ScrollRect::SetNormalizedPosition(Vec2 target) {
  GameObject* view = ViewObject();
  GameObject* c = ContentObject();
  if (!view || !c) return;
  RectLayout::PlaceInParent(*c);
  const Rect& v = view->rect->canvasRect;
  const Rect& r = c->rect->canvasRect;
  const Vec2 scale = ParentScale();
  // The content's lower-left corner that shows `target`, and the move there.
  const float wantX = v.x - target.x * (r.w - v.w);
  const float wantY = v.y - target.y * (r.h - v.h);
  Vec2 position = ContentPosition();
  // Content no longer than the view keeps its place on that axis.
  if (r.w > v.w) position.x += (wantX - r.x) / scale.x;
  if (r.h > v.h) position.y += (wantY - r.y) / scale.y;
  SetContentPosition(position);
}
