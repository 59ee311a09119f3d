/*
 * Ties a clip's curves to live objects once and then writes their values at a given time. Bind
 * resolves each path and collects the colour targets; Apply evaluates each bound curve and hands
 * the value to ApplyOne. The bound curves point into the clip, so the clip must outlive the
 * binding or be followed by Clear or another Bind.
 */
#include "platform/anim/ClipPose.h"

#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"

namespace {
bool IsColor(AnimProperty p) {
  return p == AnimProperty::ColorR || p == AnimProperty::ColorG || p == AnimProperty::ColorB || p == AnimProperty::ColorA;
}

// Without `subtree` this stops at the object's first live colour target. With it, all of them are
// taken, the object's own first and then each child's, depth first.
void CollectColors(GameObject& object, bool subtree, std::vector<Handle<Component>>& out) {
  for (auto& c : object.components())
    if (dynamic_cast<ColorTarget*>(c.get()) && !c->IsDestroyed()) {
      out.emplace_back(c.get());
      if (!subtree) return;
    }
  if (!subtree) return;
  for (auto& child : object.children()) CollectColors(*child, true, out);
}

void SetPosition(GameObject& o, int axis, float v) {
  // An object with a rect is placed by its anchored position; its transform's position is left
  // alone.
  if (o.rect) (axis == 0 ? o.rect->anchoredPosition.x : o.rect->anchoredPosition.y) = v;
  else (axis == 0 ? o.transform.localPosition.x : o.transform.localPosition.y) = v;
}

void SetColorChannel(ColorTarget& target, AnimProperty p, float v) {
  // The current colour is read back first so that the other channels survive. Separate curves for
  // red and alpha can therefore drive the same target.
  Color c = target.GetColor();
  switch (p) {
    case AnimProperty::ColorR: c.r = v; break;
    case AnimProperty::ColorG: c.g = v; break;
    case AnimProperty::ColorB: c.b = v; break;
    default: c.a = v; break;
  }
  target.SetColor(c);
}
}  // namespace

// The old binding goes first, so a null clip leaves nothing to pose. `missing` is added to, not
// cleared.
void ClipPose::Bind(const AnimationClip* clip, GameObject& root, std::vector<std::string>& missing) {
  curves_.clear();
  if (!clip) return;
  for (const AnimCurve& curve : clip->curves) {
    GameObject* object = curve.path.empty() ? &root : root.Find(curve.path);
    if (!object) {
      missing.push_back("no object \"" + curve.path + "\"");
      // Only this curve is dropped; the rest of the clip still binds.
      continue;
    }
    BoundCurve bound{&curve, Handle<GameObject>(object), {}};
    if (IsColor(curve.property) || curve.property == AnimProperty::Alpha) {
      std::vector<Handle<Component>> owners;
      CollectColors(*object, curve.property == AnimProperty::Alpha, owners);
      if (owners.empty()) {
        missing.push_back("nothing coloured at \"" + curve.path + "\"");
        continue;
      }
      // The cast is done here once and its pointer kept, so that posing needs none. The handle
      // beside it tells whether that pointer may still be used.
      for (auto& owner : owners) bound.colors.push_back({owner, dynamic_cast<ColorTarget*>(owner.Get())});
    }
    curves_.push_back(std::move(bound));
  }
}

void ClipPose::Apply(float t) const {
  // Curves run in the clip's order, so where two write the same property of one object, the later
  // one wins.
  for (const BoundCurve& bound : curves_) ApplyOne(bound, bound.curve->Evaluate(t));
}

void ClipPose::ApplyOne(const BoundCurve& bound, float v) {
  GameObject* o = bound.object.Get();
  if (!o) return;
  switch (bound.curve->property) {
    case AnimProperty::PositionX: SetPosition(*o, 0, v); break;
    case AnimProperty::PositionY: SetPosition(*o, 1, v); break;
    case AnimProperty::ScaleX: o->transform.localScale.x = v; break;
    case AnimProperty::ScaleY: o->transform.localScale.y = v; break;
    case AnimProperty::RotationZ: o->transform.localEulerAngles.z = v; break;
    case AnimProperty::Active: o->SetActive(v != 0); break;
    case AnimProperty::Alpha:
    case AnimProperty::ColorR:
    case AnimProperty::ColorG:
    case AnimProperty::ColorB:
    case AnimProperty::ColorA:
      for (const Colored& c : bound.colors)
        if (c.owner) SetColorChannel(*c.target, bound.curve->property == AnimProperty::Alpha ? AnimProperty::ColorA : bound.curve->property, v);
      break;
  }
}
