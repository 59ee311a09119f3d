// How deeply JSON text nests, measured before parsing. The JSON library parses
// any depth, but copies and writes values recursively, so text nested far
// deeper than any real file could exhaust the stack later on. Readers of files
// refuse such text first.
#pragma once
#include <string_view>

namespace JsonDepth {

// Scene, prefab and clip files nest about 20 deep.
inline constexpr int kMaxFileDepth = 256;

// The deepest bracket nesting outside strings; counting stops once past `limit`.
int Measure(std::string_view text, int limit);

inline bool Exceeds(std::string_view text, int limit) { return Measure(text, limit) > limit; }

}  // namespace JsonDepth
