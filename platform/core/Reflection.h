// Reflection, declared once per component class: its type name, its settings
// (set by name when a scene loads) and its operations (called by name from
// messages, scheduled calls, button bindings, animation events and scripts).
//
//   class Spinner : public Component {
//     SPINNER_COMPONENT(Spinner)
//     float speed = 1;          // the default lives with the field
//     void Stop();
//   };
//   void Spinner::Reflect(TypeBuilder<Spinner>& t) { t.Setting("speed", &Spinner::speed).Op("Stop", &Spinner::Stop); }
//   SPINNER_REGISTER_COMPONENT(Spinner)
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Routine.h"
#include "platform/core/Value.h"

class Component;
struct LoadContext;

enum class ArgKind { None, Bool, Int, Float, String, Object };

struct SettingInfo {
  std::string name;
  std::function<bool(Component&, const nlohmann::json&, LoadContext&, std::string& error)> set;
  // Loads ahead what a value names (art, clips) into the process-wide caches
  // its reader uses, so that the first build does not read those files in
  // its frame. Set when the field type's reader has a Warm; main thread only.
  std::function<void(const nlohmann::json&)> warm;
};

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  // Calls the operation; false when the value cannot serve as its argument.
  std::function<bool(Component&, const Value&)> call;
  // Set for operations that are timed routines (started by name).
  std::function<Routine(Component&, const Value&)> routine;
};

struct TypeInfo {
  std::string name;
  std::function<std::shared_ptr<Component>()> create;
  std::vector<SettingInfo> settings;
  std::vector<OperationInfo> operations;
  bool hasUpdate = false;
  bool hasFixedUpdate = false;

  const OperationInfo* FindOperation(std::string_view opName) const;
  const SettingInfo* FindSetting(std::string_view settingName) const;
};

namespace TypeRegistry {
void Add(const TypeInfo& info);
const TypeInfo* Find(std::string_view typeName);
std::vector<const TypeInfo*> All();
}  // namespace TypeRegistry

// How an operation's parameter is read from a Value.
template <class A>
struct ArgTraits;
template <> struct ArgTraits<int> { static constexpr ArgKind kind = ArgKind::Int; static bool From(const Value& v, int& o) { return ToInt(v, o); } };
template <> struct ArgTraits<float> { static constexpr ArgKind kind = ArgKind::Float; static bool From(const Value& v, float& o) { return ToFloat(v, o); } };
template <> struct ArgTraits<bool> { static constexpr ArgKind kind = ArgKind::Bool; static bool From(const Value& v, bool& o) { return ToBool(v, o); } };
template <> struct ArgTraits<std::string> { static constexpr ArgKind kind = ArgKind::String; static bool From(const Value& v, std::string& o) { return ToString(v, o); } };
template <> struct ArgTraits<GameObject*> { static constexpr ArgKind kind = ArgKind::Object; static bool From(const Value& v, GameObject*& o) { return ToObject(v, o); } };

// Reads a setting's JSON value into a field; specialised per field type in
// SettingCodec.h and by modules that own further types (sprites, sounds).
template <class V, class Enable = void>
struct SettingCodec;

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class V>
  TypeBuilder& Setting(const char* name, V T::*member) {
    info_.settings.push_back({name, [member](Component& c, const nlohmann::json& j, LoadContext& ctx, std::string& err) {
                                return SettingCodec<V>::Read(j, static_cast<T&>(c).*member, ctx, err);
                              }, nullptr});
    if constexpr (requires(const nlohmann::json& j) { SettingCodec<V>::Warm(j); })
      info_.settings.back().warm = [](const nlohmann::json& j) { SettingCodec<V>::Warm(j); };
    return *this;
  }

  TypeBuilder& Op(const char* name, void (T::*fn)()) {
    info_.operations.push_back({name, ArgKind::None, [fn](Component& c, const Value&) {
                                  (static_cast<T&>(c).*fn)();
                                  return true;
                                }, nullptr});
    return *this;
  }

  template <class A>
  TypeBuilder& Op(const char* name, void (T::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    info_.operations.push_back({name, ArgTraits<Arg>::kind, [fn](Component& c, const Value& v) {
                                  Arg a{};
                                  if (!ArgTraits<Arg>::From(v, a)) return false;
                                  (static_cast<T&>(c).*fn)(a);
                                  return true;
                                }, nullptr});
    return *this;
  }

  // A timed routine, started by name (StartCoroutine("Name")) or by a message.
  TypeBuilder& Routine(const char* name, ::Routine (T::*fn)()) {
    OperationInfo op{name, ArgKind::None, nullptr, [fn](Component& c, const Value&) { return (static_cast<T&>(c).*fn)(); }};
    op.call = [name](Component& c, const Value& v) { return StartRoutineByName(c, name, v); };
    info_.operations.push_back(std::move(op));
    return *this;
  }

 private:
  static bool StartRoutineByName(Component& c, const char* name, const Value& v);
  TypeInfo& info_;
};

template <class T>
TypeInfo BuildTypeInfo(const char* name);
