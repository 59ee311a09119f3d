/*
 * Turns a scene's body type, given as a number or a name, into the enum.
 */
#include "platform/physics/RigidbodyType2D.h"

#include <nlohmann/json.hpp>

bool SettingCodec<RigidbodyType2D>::Read(const nlohmann::json& j, RigidbodyType2D& out, LoadContext&, std::string& err) {
  if (j.is_number_integer()) {
    int v = j.get<int>();
    if (v >= 0 && v <= 2) return out = static_cast<RigidbodyType2D>(v), true;
  } else if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s == "Dynamic") return out = RigidbodyType2D::Dynamic, true;
    if (s == "Kinematic") return out = RigidbodyType2D::Kinematic, true;
    if (s == "Static") return out = RigidbodyType2D::Static, true;
  }
  err = "expected \"Dynamic\", \"Kinematic\" or \"Static\"";
  // Reached by 3, 2.0 or "dynamic" alike, since names are case-sensitive and numbers must be
  // integers; out keeps its old value.
  return false;
}
