/*
 * Keeps the tree of game objects and answers questions by walking it: upwards for activity, scene,
 * path and world transform, downwards for Find. A parent owns its children through shared
 * pointers, and a child points back with a plain one; a root has no parent_ and belongs to a
 * scene. Activation and attaching components go through the Engine.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_ || o->IsDestroyed()) return false;
  return true;
}

void GameObject::SetActive(bool active) { Engine::Get().SetActive(*this, active); }

GameObject* GameObject::GetChild(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

int GameObject::SiblingIndex() const {
  // A root gives 0 whatever its place among the roots of its scene.
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

Scene* GameObject::scene() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

GameObject* GameObject::AddChild(std::string childName) {
  auto child = std::make_shared<GameObject>(std::move(childName));
  child->parent_ = this;
  children_.push_back(child);
  return child.get();
}

void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parent_) return;
  // Under itself or its own descendant the tree would become a loop, which
  // every walk up (paths, activeInHierarchy) would go round for ever.
  for (const GameObject* above = newParent; above; above = above->parent_)
    if (above == this) {
      Log::Error("SetParent: \"" + Path() + "\" cannot go under \"" + newParent->Path() +
                 "\", which is itself or inside it; it stays where it is");
      return;
    }
  // Without a parent the object is a root of the scene it was in, not dropped.
  Scene* home = scene();
  // A tree that is in no scene has nowhere to become a root. `home` is read before the object is
  // detached, because scene() climbs through parent_.
  if (!newParent && !home) return;
  std::shared_ptr<GameObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    if (it == siblings.end()) return;
    // This reference is taken before the erase, which could otherwise drop the last one and free
    // the object in the middle of its own method.
    self = *it;
    siblings.erase(it);
  } else if (scene_) {
    self = scene_->ReleaseRoot(this);
  }
  if (!self) return;
  if (!newParent) return home->AdoptRoot(std::move(self));
  // The local transform is left alone, so the object's world position, rotation and scale now
  // follow from the new parent.
  parent_ = newParent;
  newParent->children_.push_back(std::move(self));
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  // "Panel/Title" looks for a child "Panel", then for "Title" inside it. The first live child of a
  // name is taken with no going back: if a second "Panel" holds the only "Title", the result is
  // null. An empty path gives the object itself.
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& child : current->children_)
      if (child->name == part && !child->IsDestroyed()) {
        next = child.get();
        break;
      }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

GameObject* GameObject::FindOrLog(std::string_view path) const {
  GameObject* found = Find(path);
  if (!found) Log::Warning("Object not found: \"" + std::string(path) + "\" (relative to \"" + Path() + "\")");
  return found;
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name : name;
}

Component* GameObject::Attach(std::shared_ptr<Component> component) {
  return Engine::Get().AttachComponent(*this, std::move(component));
}

Component* GameObject::AddComponentByType(const std::string& typeName) {
  const TypeInfo* type = TypeRegistry::Find(typeName);
  return type ? AddComponentOfType(*type) : nullptr;
}

Component* GameObject::AddComponentOfType(const TypeInfo& type) { return Attach(type.create()); }

int GameObject::SendMessage(std::string_view op, const Value& arg) {
  int received = 0;
  auto components = components_;  // a receiver may add or remove components
  for (auto& c : components) {
    // Components without the operation are passed over; the result counts only those that accepted
    // the argument.
    if (c->IsDestroyed() || !c->Type().FindOperation(op)) continue;
    if (c->CallOperation(op, arg)) ++received;
  }
  return received;
}

Vec3 GameObject::WorldPosition() const {
  if (!parent_) return transform.localPosition;
  Vec3 p = transform.localPosition;
  Vec3 s = parent_->WorldScale();
  float r = parent_->WorldRotationZ() * kDeg2Rad;
  // Scale first, then rotation, then the parent's position. Under a parent at (10, 0) with scale 2
  // and turned 90 degrees, local (1, 0) becomes (2, 0), then (0, 2), and ends at (10, 2). Depth is
  // scaled but not rotated.
  float x = p.x * s.x, y = p.y * s.y;
  Vec3 rotated{x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r), p.z * s.z};
  return parent_->WorldPosition() + rotated;
}

void GameObject::SetWorldPosition(Vec3 p) {
  if (!parent_) {
    transform.localPosition = p;
    return;
  }
  // Undoes WorldPosition in reverse order. With the same parent, world (10, 2) gives the offset
  // (0, 2), turned back to (2, 0) and divided by 2 to local (1, 0).
  Vec3 d = p - parent_->WorldPosition();
  Vec3 s = parent_->WorldScale();
  float r = -parent_->WorldRotationZ() * kDeg2Rad;
  float x = d.x * std::cos(r) - d.y * std::sin(r);
  float y = d.x * std::sin(r) + d.y * std::cos(r);
  // On an axis of zero scale every local value lands on the same world point, so 0 is stored
  // instead of dividing by zero.
  transform.localPosition = {s.x != 0 ? x / s.x : 0, s.y != 0 ? y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

float GameObject::WorldRotationZ() const {
  // Only the z angles are added up, without wrapping: 270 under a parent at 180 gives 450.
  return transform.localEulerAngles.z + (parent_ ? parent_->WorldRotationZ() : 0.f);
}

Vec3 GameObject::WorldScale() const {
  Vec3 s = transform.localScale;
  if (!parent_) return s;
  Vec3 ps = parent_->WorldScale();
  // Multiplied axis by axis up to the root; rotation between the levels plays no part.
  return {s.x * ps.x, s.y * ps.y, s.z * ps.z};
}
