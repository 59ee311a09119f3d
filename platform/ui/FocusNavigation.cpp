#include "platform/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A step off the line of travel counts this many times a step along it.
constexpr float kAcrossWeight = 2;
// Centres nearer than this (pixels) along the way are beside, not beyond.
constexpr float kBeyond = 1;

}  // namespace

namespace FocusNavigation {

void SortForReading(std::vector<FocusTarget>& targets) {
  std::stable_sort(targets.begin(), targets.end(), [](const FocusTarget& a, const FocusTarget& b) {
    return a.rect.Center().y > b.rect.Center().y;
  });
  // Top down, a row gathers the targets near its first one; each row then reads left to right.
  for (size_t start = 0; start < targets.size();) {
    const FocusTarget& first = targets[start];
    size_t end = start + 1;
    while (end < targets.size()) {
      const float lower = std::min(first.rect.h, targets[end].rect.h);
      if (first.rect.Center().y - targets[end].rect.Center().y > lower / 2) break;
      ++end;
    }
    std::stable_sort(targets.begin() + long(start), targets.begin() + long(end),
                     [](const FocusTarget& a, const FocusTarget& b) { return a.rect.Center().x < b.rect.Center().x; });
    start = end;
  }
}

int Toward(const std::vector<FocusTarget>& targets, int from, Vec2 direction) {
  if (from < 0 || from >= int(targets.size())) return -1;
  const Vec2 origin = targets[size_t(from)].rect.Center();
  int best = -1;
  float bestScore = std::numeric_limits<float>::max();
  for (int i = 0; i < int(targets.size()); ++i) {
    if (i == from) continue;
    const Vec2 d = targets[size_t(i)].rect.Center() - origin;
    const float along = d.x * direction.x + d.y * direction.y;
    if (along < kBeyond) continue;
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    const float score = along + kAcrossWeight * across;
    if (score < bestScore) best = i, bestScore = score;
  }
  return best;
}

}  // namespace FocusNavigation
