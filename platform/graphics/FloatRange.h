// A value drawn afresh for each particle between two bounds. Scene data gives
// a number (both bounds) or [min, max].
#pragma once
#include <random>

#include "platform/core/SettingCodec.h"

struct FloatRange {
  float min = 0, max = 0;

  FloatRange() = default;
  FloatRange(float value) : min(value), max(value) {}
  FloatRange(float lo, float hi) : min(lo), max(hi) {}

  template <class Engine>
  float Draw(Engine& rng) const {
    if (!(max > min)) return min;
    return std::uniform_real_distribution<float>(min, max)(rng);
  }
};

template <>
struct SettingCodec<FloatRange> {
  static bool Read(const json& j, FloatRange& out, LoadContext&, std::string& err) {
    if (j.is_number()) return out = FloatRange(j.get<float>()), true;
    float v[2] = {0, 0};
    if (!ReadFloats(j, v, 2, 2, err)) return err = "expected a number or [min, max]", false;
    out = v[0] <= v[1] ? FloatRange(v[0], v[1]) : FloatRange(v[1], v[0]);
    return true;
  }
};
