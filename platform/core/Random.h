// Seedable random numbers with the engine's two ranges: integers with the
// maximum excluded, floats with both ends included.
#pragma once
#include <cstdint>

namespace Random {

void Seed(uint64_t seed);
// min <= result < maxExclusive; returns min when the range is empty.
int Range(int min, int maxExclusive);
// min <= result <= max.
float Range(float min, float max);
float Value();  // 0..1, both included

}  // namespace Random
