// A clip's curves tied to the objects they move, found once when a state is
// entered so that posing each frame costs no path lookups. Targets are held by
// handle: a part destroyed meanwhile is skipped.
#pragma once
#include <string>
#include <vector>

#include "platform/core/ColorTarget.h"
#include "platform/core/Handle.h"

class Component;
class GameObject;
struct AnimCurve;
struct AnimationClip;

class ClipPose {
 public:
  // Ties `clip` to the objects below `root`; `missing` receives the curves
  // whose object (or colour) is not there.
  void Bind(const AnimationClip* clip, GameObject& root, std::vector<std::string>& missing);
  void Clear() { curves_.clear(); }
  // Poses every bound object at clip time `t`.
  void Apply(float t) const;

 private:
  struct Colored {
    Handle<Component> owner;
    ColorTarget* target = nullptr;  // valid while `owner` is
  };
  struct BoundCurve {
    const AnimCurve* curve = nullptr;
    Handle<GameObject> object;
    std::vector<Colored> colors;  // one for colour curves, the whole subtree for alpha
  };
  static void ApplyOne(const BoundCurve& bound, float value);
  std::vector<BoundCurve> curves_;
};
