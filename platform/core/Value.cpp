/*
 * Describes operation arguments as text and converts them to the type an operation takes. Each
 * conversion tries the exact type first, then those it accepts in its place, and returns false if
 * none fits.
 */
#include "platform/core/Value.h"

#include "platform/core/GameObject.h"

std::string Describe(const Value& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return std::to_string(f); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const ObjectRef& o) const { return o ? o->name : "(missing object)"; }
  };
  return std::visit(Visitor{}, v);
}

bool ToInt(const Value& v, int& out) {
  if (auto i = std::get_if<int>(&v)) return out = *i, true;
  // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
  if (auto f = std::get_if<float>(&v)) return out = static_cast<int>(*f), true;
  if (auto b = std::get_if<bool>(&v)) return out = *b ? 1 : 0, true;
  return false;
}

// Unlike ToInt, this takes no bool.
bool ToFloat(const Value& v, float& out) {
  if (auto f = std::get_if<float>(&v)) return out = *f, true;
  if (auto i = std::get_if<int>(&v)) return out = static_cast<float>(*i), true;
  return false;
}

// A float is refused, though an int serves: 0 is false, other numbers true.
bool ToBool(const Value& v, bool& out) {
  if (auto b = std::get_if<bool>(&v)) return out = *b, true;
  if (auto i = std::get_if<int>(&v)) return out = *i != 0, true;
  return false;
}

bool ToString(const Value& v, std::string& out) {
  if (auto s = std::get_if<std::string>(&v)) return out = *s, true;
  return false;
}

bool ToObject(const Value& v, GameObject*& out) {
  // An empty reference sets `out` to null and returns false.
  if (auto o = std::get_if<ObjectRef>(&v)) return out = o->Get(), out != nullptr;
  return false;
}
