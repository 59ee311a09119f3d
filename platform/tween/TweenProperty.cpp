/*
 * Connects a tween's four floats to the object's transform or colour. Reading supplies the
 * starting value, and writing applies each step's mixed value. Both use the same packing, so a
 * value read can be written back unchanged.
 */
#include "platform/core/ColorTarget.h"
#include "platform/tween/TweenData.h"

namespace {
// Takes the first live component that is a ColorTarget. It is looked up anew for every read and
// write, so no pointer outlives its component between steps.
ColorTarget* FindColor(const GameObject& object) {
  for (auto& c : object.components())
    if (auto* t = dynamic_cast<ColorTarget*>(c.get()); t && !c->IsDestroyed()) return t;
  return nullptr;
}
TweenValue FromVec(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Vec3 ToVec(const TweenValue& v) { return {v[0], v[1], v[2]}; }
}  // namespace

bool ReadTweenValue(const GameObject& object, TweenProperty property, TweenValue& out) {
  switch (property) {
    case TweenProperty::Position: out = FromVec(object.WorldPosition()); return true;
    case TweenProperty::LocalPosition: out = FromVec(object.transform.localPosition); return true;
    case TweenProperty::Scale: out = FromVec(object.transform.localScale); return true;
    case TweenProperty::Rotation: out = FromVec(object.transform.localEulerAngles); return true;
    case TweenProperty::Color:
    case TweenProperty::Alpha: {
      ColorTarget* target = FindColor(object);
      // `out` stays untouched; the tween system drops the tween on this answer.
      if (!target) return false;
      Color c = target->GetColor();
      // Alpha travels in the first float, not the fourth, as Fade packs it.
      out = property == TweenProperty::Color ? TweenValue{c.r, c.g, c.b, c.a} : TweenValue{c.a, 0, 0, 0};
      return true;
    }
  }
  return false;
}

void WriteTweenValue(GameObject& object, TweenProperty property, const TweenValue& v) {
  switch (property) {
    case TweenProperty::Position: object.SetWorldPosition(ToVec(v)); break;
    case TweenProperty::LocalPosition: object.transform.localPosition = ToVec(v); break;
    case TweenProperty::Scale: object.transform.localScale = ToVec(v); break;
    case TweenProperty::Rotation: object.transform.localEulerAngles = ToVec(v); break;
    case TweenProperty::Color:
    case TweenProperty::Alpha:
      if (ColorTarget* target = FindColor(object)) {
        Color c = target->GetColor();
        // Fading starts from the current colour, so red, green and blue keep whatever was last
        // set.
        if (property == TweenProperty::Color) c = {v[0], v[1], v[2], v[3]};
        else c.a = v[0];
        target->SetColor(c);
      }
      break;
  }
}
