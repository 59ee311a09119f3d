// Lays its interface object out differently on upright screens (narrower
// than 1:1, the same rule as MultiRez's): the anchors, pivot, position, size
// and scale given here replace the scene's own there, and those not given
// stay as the scene has them. On other screens the scene's own come back, so a
// desktop window that changes shape switches between the two layouts.
//
// Meant for objects no animation moves: whoever writes the rectangle last wins.
#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

class UprightRect : public Component {
  SPINNER_COMPONENT(UprightRect)

 public:
  std::optional<Vec2> anchor;  // both anchors at one point
  std::optional<Vec2> anchorMin, anchorMax, pivot;
  std::optional<Vec2> pos;     // the anchored position
  std::optional<Vec2> size;    // the size delta
  std::optional<Vec2> scale;   // the transform's x and y scale

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Follow();
  void Apply(bool upright);

  std::optional<RectTransform> scene_;  // the scene's own layout
  Vec2 sceneScale_{1, 1};
  std::optional<bool> uprightShown_;
};
