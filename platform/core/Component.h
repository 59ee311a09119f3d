// Base of every game component: the life moments the engine calls, and the
// component's own routines and scheduled calls. The order of the life moments
// is kept in one place, Lifecycle.cpp.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

class GameObject;

class Component : public Object {
 public:
  virtual ~Component() = default;
  virtual const TypeInfo& Type() const = 0;

  // Life moments, in the order the engine gives them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}

  GameObject* gameObject() const { return gameObject_; }
  const std::string& name() const;

  // A disabled component gets no Update or FixedUpdate; its object may stay on.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // On, on an object that is on in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const;

  // Timed routines owned by this component.
  RoutineRef StartCoroutine(Routine routine, std::string name = {});
  RoutineRef StartCoroutine(std::string_view routineName, const Value& arg = {});
  void StopCoroutine(std::string_view routineName);
  void StopCoroutine(RoutineRef ref);
  void StopAllCoroutines();

  // Calls operation `op` after `delay` seconds of game time.
  void Invoke(std::string_view op, float delay);
  void CancelInvoke();
  void CancelInvoke(std::string_view op);
  bool IsInvoking(std::string_view op) const;

  // Calls an operation of this component by name; false when it has none.
  bool CallOperation(std::string_view op, const Value& arg = {});

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledNotified_ = false;  // OnEnable was the last of OnEnable/OnDisable
};

#define SPINNER_COMPONENT(Cls)                                     \
 public:                                                           \
  static const TypeInfo& StaticType();                             \
  const TypeInfo& Type() const override { return StaticType(); }   \
  static void Reflect(TypeBuilder<Cls>& type);                     \
                                                                   \
 private:

#define SPINNER_REGISTER_COMPONENT(Cls)                                      \
  const TypeInfo& Cls::StaticType() {                                        \
    static const TypeInfo info = BuildTypeInfo<Cls>(#Cls);                  \
    return info;                                                             \
  }                                                                          \
  namespace {                                                                \
  const bool kRegistered_##Cls = (TypeRegistry::Add(Cls::StaticType()), true); \
  }

template <class T>
bool TypeBuilder<T>::StartRoutineByName(Component& c, const char* name, const Value& v) {
  c.StartCoroutine(name, v);
  return true;
}

template <class T>
TypeInfo BuildTypeInfo(const char* name) {
  TypeInfo info;
  info.name = name;
  info.create = [] { return std::make_shared<T>(); };
  // Only classes that override the per-frame moments join the update lists.
  info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  info.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  TypeBuilder<T> builder(info);
  T::Reflect(builder);
  return info;
}
