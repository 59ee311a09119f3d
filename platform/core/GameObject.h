// A node of the scene hierarchy: name, active flag, parent, ordered children,
// transform, and the components it carries. Life moments of its components are
// driven by the Engine; this class only holds the tree.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/core/Value.h"

class Component;
class Scene;
template <class T>
class TypeBuilder;
struct TypeInfo;

class GameObject : public Object {
 public:
  std::string name;
  Transform transform;
  std::optional<RectTransform> rect;

  explicit GameObject(std::string objectName) : name(std::move(objectName)) {}

  // Active flag of this object alone, and whether it and all its parents are on.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  GameObject* GetChild(size_t index) const;
  size_t childCount() const { return children_.size(); }
  int SiblingIndex() const;
  Scene* scene() const;

  // Builds a child (inactive objects included) at the end of the child list.
  GameObject* AddChild(std::string childName);
  void SetParent(GameObject* newParent);

  // "/"-separated path below this object; sees switched-off children too.
  GameObject* Find(std::string_view path) const;
  // Loud variant: logs what was not found relative to what.
  GameObject* FindOrLog(std::string_view path) const;
  std::string Path() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  Component* AddComponentByType(const std::string& typeName);
  Component* AddComponentOfType(const TypeInfo& type);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Calls the operation on every component of this object that has one.
  // Returns how many components received it.
  int SendMessage(std::string_view op, const Value& arg = {});

  // Transform helpers in world space (2D: parents' rotation about z and scale).
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  float WorldRotationZ() const;
  Vec3 WorldScale() const;

 private:
  friend class Engine;
  friend class Scene;
  Component* Attach(std::shared_ptr<Component> component);

  bool activeSelf_ = true;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

#include "platform/core/Component.h"

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  return static_cast<T*>(Attach(std::make_shared<T>(std::forward<Args>(args)...)));
}

// A component of type T, or of a type derived from it. For a final T the
// type record tells it, much faster than a cast: the interface looks up
// canvases and scalers on every object every frame.
template <class T>
T* AsComponent(Component* c) {
  if constexpr (std::is_final_v<T>) {
    // Only a type with its own record can be told by it; one that borrowed
    // its base's would take every base object for itself.
    static_assert(std::is_same_v<decltype(&T::Reflect), void (*)(TypeBuilder<T>&)>,
                  "a final component declares itself with SPINNER_COMPONENT");
    return &c->Type() == &T::StaticType() ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto t = AsComponent<T>(c.get()); t && !c->IsDestroyed()) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto t = GetComponent<T>()) return t;
  for (auto& child : children_)
    if (auto t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (auto& c : components_)
    if (auto t = AsComponent<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
  for (auto& child : children_) {
    auto sub = child->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}
