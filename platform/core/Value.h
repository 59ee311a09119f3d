// The one optional argument of an operation called by name: from a message,
// a button binding, an animation event, a scheduled call or a script.
#pragma once
#include <string>
#include <variant>

#include "platform/core/Handle.h"

class GameObject;

using ObjectRef = Handle<GameObject>;
using Value = std::variant<std::monostate, bool, int, float, std::string, ObjectRef>;

inline bool IsNone(const Value& v) { return std::holds_alternative<std::monostate>(v); }
std::string Describe(const Value& v);

// Conversions used when an operation's parameter type differs from the value:
// numbers convert among themselves; false when the value cannot serve.
bool ToInt(const Value& v, int& out);
bool ToFloat(const Value& v, float& out);
bool ToBool(const Value& v, bool& out);
bool ToString(const Value& v, std::string& out);
bool ToObject(const Value& v, GameObject*& out);
