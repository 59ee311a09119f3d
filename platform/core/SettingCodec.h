// Readers for settings in scene data, one per field type. Modules that own a
// further type (sprites, sounds, clips) add a specialisation beside that type;
// a reader that loads files through a cache may add `static void Warm(const
// json&)` that fills the cache without a component (see SettingInfo::warm).
//   bool, int, float, text: JSON values; Vec2/Vec3/Color: arrays;
//   object references: a path string (see LoadContext::Resolve) or null;
//   component references: the same path, the object's component of that type;
//   lists: arrays of any of these; bindings: {"target": path, "op": name, "arg": value};
//   optional values: any of these, empty unless the scene gives one.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

using json = nlohmann::json;

template <>
struct SettingCodec<bool> {
  static bool Read(const json& j, bool& out, LoadContext&, std::string& err) {
    if (j.is_boolean()) return out = j.get<bool>(), true;
    if (j.is_number_integer()) return out = j.get<int>() != 0, true;
    err = "expected true or false";
    return false;
  }
};

template <>
struct SettingCodec<int> {
  static bool Read(const json& j, int& out, LoadContext&, std::string& err) {
    if (j.is_number_integer()) return out = j.get<int>(), true;
    err = "expected a whole number";
    return false;
  }
};

template <>
struct SettingCodec<float> {
  static bool Read(const json& j, float& out, LoadContext&, std::string& err) {
    if (j.is_number()) return out = j.get<float>(), true;
    err = "expected a number";
    return false;
  }
};

template <>
struct SettingCodec<std::string> {
  static bool Read(const json& j, std::string& out, LoadContext&, std::string& err) {
    if (j.is_string()) return out = j.get<std::string>(), true;
    err = "expected a text";
    return false;
  }
};

bool ReadFloats(const json& j, float* out, size_t minCount, size_t maxCount, std::string& err);

template <>
struct SettingCodec<Vec2> {
  static bool Read(const json& j, Vec2& out, LoadContext&, std::string& err) {
    float v[2] = {out.x, out.y};
    if (!ReadFloats(j, v, 2, 2, err)) return false;
    out = {v[0], v[1]};
    return true;
  }
};

template <>
struct SettingCodec<Vec3> {
  static bool Read(const json& j, Vec3& out, LoadContext&, std::string& err) {
    float v[3] = {out.x, out.y, out.z};
    if (!ReadFloats(j, v, 2, 3, err)) return false;
    out = {v[0], v[1], v[2]};
    return true;
  }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct SettingCodec<Color> {
  static bool Read(const json& j, Color& out, LoadContext&, std::string& err);
};

template <>
struct SettingCodec<ObjectRef> {
  static bool Read(const json& j, ObjectRef& out, LoadContext& ctx, std::string& err);
};

// A reference to a component of type T (or derived from it) on the object at
// a path, resolved once every object of the scene exists; `what` names it in
// the error line of a broken reference.
template <class T>
bool ReadComponentReference(const json& j, Handle<T>& out, LoadContext& ctx, std::string& err, std::string what) {
  if (j.is_null()) return out.Reset(), true;
  if (!j.is_string()) return err = "expected an object path", false;
  std::string path = j.get<std::string>();
  GameObject* from = ctx.object;
  ctx.deferred.push_back([&out, path, from, &ctx, what] {
    GameObject* target = ctx.Resolve(path, from);
    T* component = target ? target->GetComponent<T>() : nullptr;
    if (!component) {
      ctx.Error("broken reference \"" + path + "\" (no " + what + " there)");
      return;
    }
    out.Reset(component);
  });
  return true;
}

template <class T>
struct SettingCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static bool Read(const json& j, Handle<T>& out, LoadContext& ctx, std::string& err) {
    return ReadComponentReference(j, out, ctx, err, T::StaticType().name);
  }
};

template <class V>
struct SettingCodec<std::vector<V>> {
  static bool Read(const json& j, std::vector<V>& out, LoadContext& ctx, std::string& err) {
    if (!j.is_array()) return err = "expected a list", false;
    out.clear();
    out.resize(j.size());  // sized first: deferred references point into it
    for (size_t i = 0; i < j.size(); ++i)
      if (!SettingCodec<V>::Read(j[i], out[i], ctx, err)) return err = "item " + std::to_string(i) + ": " + err, false;
    return true;
  }
  static void Warm(const json& j)
    requires requires { SettingCodec<V>::Warm(j); }
  {
    if (j.is_array())
      for (auto& item : j) SettingCodec<V>::Warm(item);
  }
};

template <class V>
struct SettingCodec<std::optional<V>> {
  static bool Read(const json& j, std::optional<V>& out, LoadContext& ctx, std::string& err) {
    V value = out.value_or(V{});
    if (!SettingCodec<V>::Read(j, value, ctx, err)) return false;
    out = value;
    return true;
  }
};

// An operation argument in scene data: number, true/false, text, or {"ref": path}.
bool ReadValue(const json& j, Value& out, LoadContext& ctx, std::string& err);

template <>
struct SettingCodec<OperationBinding> {
  static bool Read(const json& j, OperationBinding& out, LoadContext& ctx, std::string& err);
};
