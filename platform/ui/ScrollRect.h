// A scroll view: dragging the pointer moves `content` (its anchoredPosition)
// inside the viewport (the `viewport` object, or this object's own rectangle).
// Released, the content coasts with `velocity` (content units per second of
// unscaled time) that decays as velocity *= decelerationRate ^ dt. Past an end
// an Elastic view stretches under the drag and springs back within about
// `elasticity` seconds; a Clamped one stops at the end; Unrestricted never stops.
// A press on the view stops its coasting.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EnumSetting.h"

class ScrollRect : public Component {
  SPINNER_COMPONENT(ScrollRect)
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  ObjectRef content;
  ObjectRef viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // the share of velocity left after one second
  Vec2 velocity;

  void StopMovement() { velocity = {}; }
  bool dragging() const { return dragging_; }

  // 0 shows the content's left (bottom) end, 1 its right (top) end.
  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

  // Interface system, with pointer positions in screen pixels.
  void BeginDrag(Vec2 pointer);
  void Drag(Vec2 pointer);
  void EndDrag() { dragging_ = false; }
  // Coasting, springing back and measuring the drag's velocity; once a frame.
  void Step(float unscaledDt);

 private:
  GameObject* ContentObject() const;
  GameObject* ViewObject();
  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 position);
  // Content units per canvas unit, in the content's parent.
  Vec2 ParentScale() const;
  // How far (content units) the content at `delta` from where it is must move
  // back so that it covers the viewport; zero within the ends.
  Vec2 OverrunOffset(Vec2 delta);
  float ViewLength(int axis);

  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 previousPosition_;
};

template <> struct EnumNames<ScrollRect::MovementType> {
  static constexpr const char* names[] = {"Unrestricted", "Elastic", "Clamped"};
};
