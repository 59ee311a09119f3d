/*
 * Samples animation curves at a given time and turns property names into AnimProperty values.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <utility>

#include "platform/core/Math.h"

float AnimCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().t) return keys.front().v;
  if (t >= keys.back().t) return keys.back().v;
  // The checks above leave t strictly between the first and last key, so next has a key before it.
  // With keys (0, 0) and (0.4, 1.1), t = 0.1 is a quarter of the way and gives 0.275.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Keyframe& k) { return time < k.t; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (step || b.t <= a.t) return a.v;
  return Lerp(a.v, b.v, (t - a.t) / (b.t - a.t));
}

bool ParseAnimProperty(const std::string& name, AnimProperty& out) {
  static const std::pair<const char*, AnimProperty> kNames[] = {
      {"position.x", AnimProperty::PositionX}, {"position.y", AnimProperty::PositionY},
      {"scale.x", AnimProperty::ScaleX},       {"scale.y", AnimProperty::ScaleY},
      {"rotation.z", AnimProperty::RotationZ}, {"color.r", AnimProperty::ColorR},
      {"color.g", AnimProperty::ColorG},       {"color.b", AnimProperty::ColorB},
      {"color.a", AnimProperty::ColorA},       {"alpha", AnimProperty::Alpha},
      {"active", AnimProperty::Active},
  };
  // out is written only on a match; an unknown name leaves it unchanged.
  for (auto& [text, property] : kNames)
    if (name == text) return out = property, true;
  return false;
}
