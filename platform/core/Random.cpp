/*
 * Draws come from one generator shared by the whole process, so after a given seed the results
 * depend on the order of calls.
 */
#include "platform/core/Random.h"

#include <random>

#include "platform/core/StaticReset.h"

namespace Random {
namespace {
std::mt19937_64& engine() {
  static std::mt19937_64 e(12345);
  return e;
}
}  // namespace

void Seed(uint64_t seed) { engine().seed(seed); }

int Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(engine());
}

float Range(float min, float max) {
  if (max <= min) return min;
  // Drawn over [0, 1] inclusive, so that both ends can come out.
  std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
  // Floats hold whole numbers up to 2^24 exactly: drawing 1<<23 for Range(0, 10) gives 5.
  return min + (max - min) * (static_cast<float>(d(engine())) / static_cast<float>(1u << 24));
}

float Value() { return Range(0.f, 1.f); }

}  // namespace Random

SPINNER_STATIC_RESET(Random, [] { Random::Seed(12345); })
