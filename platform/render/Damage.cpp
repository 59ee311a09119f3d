#include "platform/render/Damage.h"

#include <cstdint>
#include <limits>
#include <unordered_map>

namespace {

int64_t Area(const SDL_Rect& r) { return r.w > 0 && r.h > 0 ? int64_t(r.w) * r.h : 0; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out;
  SDL_UnionRect(&a, &b, &out);
  return out;
}

// Pixels the union of the two would repaint that neither needs.
int64_t Waste(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect both{};
  const int64_t overlap = SDL_IntersectRect(&a, &b, &both) ? Area(both) : 0;
  return Area(Union(a, b)) - (Area(a) + Area(b) - overlap);
}

// Worth one rectangle instead of two: the extra pixels are few next to the
// cost of another pass over the list and another piece to present.
bool WorthJoining(const SDL_Rect& a, const SDL_Rect& b) {
  constexpr int64_t kCheapPixels = 16 * 16;
  const int64_t waste = Waste(a, b);
  return waste <= kCheapPixels || waste * 16 <= Area(Union(a, b));
}

}  // namespace

namespace Damage {

std::vector<SDL_Rect> Merge(std::vector<SDL_Rect> rects, size_t most) {
  std::vector<SDL_Rect> out;
  for (SDL_Rect r : rects) {
    if (Area(r) == 0) continue;
    for (size_t k = 0; k < out.size();) {
      if (WorthJoining(out[k], r)) {
        r = Union(out[k], r);
        out.erase(out.begin() + long(k));
        k = 0;  // the grown rectangle may now reach others
      } else {
        ++k;
      }
    }
    out.push_back(r);
  }
  while (out.size() > std::max<size_t>(1, most)) {
    size_t bestA = 0, bestB = 1;
    int64_t best = std::numeric_limits<int64_t>::max();
    for (size_t a = 0; a < out.size(); ++a)
      for (size_t b = a + 1; b < out.size(); ++b)
        if (const int64_t w = Waste(out[a], out[b]); w < best) best = w, bestA = a, bestB = b;
    out[bestA] = Union(out[bestA], out[bestB]);
    out.erase(out.begin() + long(bestB));
  }
  return out;
}

std::vector<SDL_Rect> Between(const DisplayList& before, const DisplayList& now) {
  if (before.width() != now.width() || before.height() != now.height())
    return Merge({SDL_Rect{0, 0, now.width(), now.height()}});
  const auto& old = before.commands();
  const auto& fresh = now.commands();
  // Where each old command sits, by key, in list order.
  std::unordered_map<uint64_t, std::vector<size_t>> where;
  where.reserve(old.size());
  for (size_t i = 0; i < old.size(); ++i) where[old[i].key].push_back(i);
  std::unordered_map<uint64_t, size_t> used;  // how many of each key's places are behind the cursor
  std::vector<bool> kept(old.size(), false);
  std::vector<SDL_Rect> changed;
  size_t cursor = 0;
  for (const DrawCommand& c : fresh) {
    bool matched = false;
    if (auto it = where.find(c.key); it != where.end()) {
      const auto& places = it->second;
      size_t& next = used[c.key];
      while (next < places.size() && places[next] < cursor) ++next;
      if (next < places.size()) {
        kept[places[next]] = true;
        cursor = places[next] + 1;
        ++next;
        matched = true;
      }
    }
    if (!matched) changed.push_back(c.bounds);
  }
  for (size_t i = 0; i < old.size(); ++i)
    if (!kept[i]) changed.push_back(old[i].bounds);
  return Merge(std::move(changed));
}

}  // namespace Damage
