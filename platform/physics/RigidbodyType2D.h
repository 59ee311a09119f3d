// How a body moves: pushed by forces (dynamic), only by its velocity
// (kinematic), or not at all (static). Scene data names it as "Dynamic",
// "Kinematic" or "Static", or by the numbers 0, 1, 2.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Reflection.h"

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

struct LoadContext;

template <>
struct SettingCodec<RigidbodyType2D> {
  static bool Read(const nlohmann::json& j, RigidbodyType2D& out, LoadContext& ctx, std::string& err);
};
