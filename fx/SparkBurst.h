// A short burst of sparks from the middle of its interface object, started by
// the message "Burst" (the shop sends it when a skin is bought). Each child
// is one spark picture: it flies out in a direction of its own, turning,
// swells quickly and fades, and is switched off again when the burst is over.
// The directions go round the circle evenly with a little jitter, so a burst
// never bunches up on one side. Runs on unscaled time, so a paused game still
// sees it. With reduced motion the sparks appear spread out and only fade.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/graphics/FloatRange.h"

class Graphic;

class SparkBurst : public Component {
  SPINNER_COMPONENT(SparkBurst)

 public:
  float duration = 0.7f;           // seconds, unscaled
  FloatRange reach{140, 240};      // how far a spark flies, in its parent's interface units
  FloatRange spin{-240, 240};      // degrees per second
  FloatRange largest{0.7f, 1.2f};  // a spark's scale at its largest

  void Burst();
  bool IsBursting() const { return elapsed_ >= 0; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Spark {
    Handle<GameObject> object;
    Vec2 direction;
    float reach = 0, spin = 0, largest = 1;
  };
  void Pose(Spark& spark, float progress, float dt) const;
  void End();

  std::vector<Spark> sparks_;
  float elapsed_ = -1;  // seconds into the burst; below 0 when there is none
};
