#include "platform/render/soft/SoftRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>  // index_sequence

#include "platform/render/soft/SoftCover.h"
#include "platform/render/soft/TexelMaps.h"
#include "platform/render/soft/WideSpan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint32_t kLow = 0x00FF00FFu;   // the first and third bytes
constexpr uint32_t kHigh = 0xFF00FF00u;  // the second and fourth

// (1 - f) * p + f * q per byte, f from 0 to 256.
inline uint32_t Mix(uint32_t p, uint32_t q, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t low = (((p & kLow) * g + (q & kLow) * f) >> 8) & kLow;
  const uint32_t high = (((p >> 8) & kLow) * g + ((q >> 8) & kLow) * f) & kHigh;
  return low | high;
}

// A premultiplied pixel over another.
inline uint32_t Over(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  if (a == 255) return src;
  if (a == 0 && src == 0) return dst;
  const uint32_t keep = 256 - (a + (a >> 7));
  const uint32_t low = (((dst & kLow) * keep) >> 8) & kLow;
  const uint32_t high = (((dst >> 8) & kLow) * keep) & kHigh;
  return src + (low | high);
}

inline uint32_t Tinted(const Tint& t, uint32_t p) {
  return (((p & 0xFF) * t.factor[0]) >> 8) | ((((p >> 8) & 0xFF) * t.factor[1]) >> 8) << 8 |
         ((((p >> 16) & 0xFF) * t.factor[2]) >> 8) << 16 | ((((p >> 24) & 0xFF) * t.factor[3]) >> 8) << 24;
}

// One side of a triangle: a pixel centre is inside when a*x + (b*y + c) > 0,
// or exactly 0 on the edge's owning side. The same edge seen from the
// triangle across it has every term negated, so the two never both own a pixel.
struct Edge {
  float a = 0, b = 0, c = 0;
  float across = 0;  // 1 / a: where the edge crosses a row is only a first guess, settled exactly
  bool owner = false;

  static Edge Through(float ax, float ay, float bx, float by) {
    Edge e;
    e.a = ay - by;
    e.b = bx - ax;
    e.c = ax * by - bx * ay;
    e.owner = e.a > 0 || (e.a == 0 && e.b > 0);
    e.across = e.a != 0 ? 1 / e.a : 0;
    return e;
  }
  bool Inside(int x, float row) const {
    const float value = a * (float(x) + 0.5f) + row;
    return value > 0 || (value == 0 && owner);
  }
};

// Narrows [left, right) on one row to the pixels inside `e`; `row` is b*y + c there.
void Narrow(const Edge& e, float row, int& left, int& right) {
  if (left >= right) return;
  if (e.a == 0) {
    if (!e.Inside(left, row)) right = left;
    return;
  }
  // Where the edge crosses the row, then settled pixel by pixel with the exact test.
  const float cross = -row * e.across - 0.5f;
  int at = std::isfinite(cross) ? int(std::clamp(std::ceil(cross), float(left - 1), float(right))) : left;
  if (e.a > 0) {  // inside to the right
    while (at < right && !e.Inside(at, row)) ++at;
    while (at > left && e.Inside(at - 1, row)) --at;
    left = std::max(left, at);
  } else {  // inside to the left
    at = std::max(at, left);
    while (at < right && e.Inside(at, row)) ++at;
    while (at > left && !e.Inside(at - 1, row)) --at;
    right = std::min(right, at);
  }
}

// std::llround without the library call, which costs as much as the rest of
// a short row's set-up: the same for the magnitudes Reasonable lets through.
inline int64_t RoundHalfAway(double x) {
  // Beyond what a 64-bit integer holds (or not a number): a drawing Reasonable turns down anyway.
  if (!(std::fabs(x) < 9.0e18)) return 0;
  int64_t whole = int64_t(x);
  const double rest = x - double(whole);
  if (rest >= 0.5) ++whole;
  else if (rest <= -0.5) --whole;
  return whole;
}

// Texture coordinates in texels (16.16 fixed point) as an exact function of
// the pixel: a value per row at x = 0 plus x steps, so a clipped span starts
// on the same value an unclipped one reaches there.
struct Gradient {
  double atOrigin = 0, perX = 0, perY = 0;  // at pixel centre (0.5, 0.5)
  int64_t step = 0;

  int64_t RowStart(int y) const { return RoundHalfAway((atOrigin + perY * y) * 65536.0); }
};

bool Reasonable(const Gradient& g) {
  constexpr double kMostPerPixel = double(1 << 20), kFarthest = double(1 << 30);  // texels
  return std::isfinite(g.atOrigin) && std::isfinite(g.perX) && std::isfinite(g.perY) &&
         std::fabs(g.perX) < kMostPerPixel && std::fabs(g.perY) < kMostPerPixel && std::fabs(g.atOrigin) < kFarthest;
}

Gradient GradientOf(const RasterVertex v[3], double scale, double v0, double v1, double v2) {
  const double x1 = double(v[1].x) - v[0].x, y1 = double(v[1].y) - v[0].y;
  const double x2 = double(v[2].x) - v[0].x, y2 = double(v[2].y) - v[0].y;
  const double area = x1 * y2 - y1 * x2;
  const double d1 = (v1 - v0) * scale, d2 = (v2 - v0) * scale;
  Gradient g;
  g.perX = (d1 * y2 - d2 * y1) / area;
  g.perY = (d2 * x1 - d1 * x2) / area;
  // At the centre of pixel (0, 0), in texels, shifted so that whole numbers are texel centres.
  g.atOrigin = v0 * scale + g.perX * (0.5 - v[0].x) + g.perY * (0.5 - v[0].y) - 0.5;
  g.step = RoundHalfAway(g.perX * 65536.0);
  return g;
}

// Colours times alpha, alpha kept: (c * (a + a / 128)) / 256.
inline uint32_t Premultiply(uint32_t p) {
  const uint32_t a = p >> 24, k = a + (a >> 7);
  return (p & 0xFF000000u) | ((((p & kLow) * k) >> 8) & 0x00FF0000u) | ((((p & kLow) * k) >> 8) & 0xFFu) |
         ((((p & 0x0000FF00u) * k) >> 8) & 0x0000FF00u);
}

inline uint32_t SwapRedBlue(uint32_t p) { return (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu); }

// Bilinear, then as the texture needs: premultiplied, channels put in the target's order.
inline uint32_t Sample(const PixelImage& t, int64_t s, int64_t u) {
  const int64_t sx = s >> 16, sy = u >> 16;
  const uint32_t fx = uint32_t((s >> 8) & 0xFF), fy = uint32_t((u >> 8) & 0xFF);
  const int w = t.width - 1, h = t.height - 1;
  const int x0 = int(std::clamp<int64_t>(sx, 0, w)), x1 = int(std::clamp<int64_t>(sx + 1, 0, w));
  const int y0 = int(std::clamp<int64_t>(sy, 0, h)), y1 = int(std::clamp<int64_t>(sy + 1, 0, h));
  const uint32_t* r0 = t.pixels + size_t(y0) * size_t(t.stride);
  const uint32_t* r1 = t.pixels + size_t(y1) * size_t(t.stride);
  uint32_t p = Mix(Mix(r0[x0], r1[x0], fy), Mix(r0[x1], r1[x1], fy), fx);
  if (t.straight) p = Premultiply(p);
  if (t.swapRedBlue) p = SwapRedBlue(p);
  return p;
}

#if defined(__SSE2__)
// Bilinear as Sample does it, 16 bits a channel: down the columns first
// ([p00 p10] and [p01 p11]), then across. The pixel is in the low half.
inline __m128i Filter(const uint32_t* p, size_t width, int64_t s, int64_t u) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
  const __m128i fy = _mm_set1_epi16(short((u >> 8) & 0xFF));
  const __m128i fx = _mm_set1_epi16(short((s >> 8) & 0xFF));
  const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
  const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + width)), zero);
  __m128i column = _mm_add_epi16(_mm_mullo_epi16(top, _mm_sub_epi16(full, fy)), _mm_mullo_epi16(bottom, fy));
  column = _mm_srli_epi16(column, 8);
  const __m128i across = _mm_unpacklo_epi64(_mm_sub_epi16(full, fx), fx);
  const __m128i weighted = _mm_mullo_epi16(column, across);
  return _mm_srli_epi16(_mm_add_epi16(weighted, _mm_srli_si128(weighted, 8)), 8);
}

inline __m128i AlphaOfBoth(__m128i c) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// The same arithmetic as Sample, Tinted and Over, two pixels at a time, four
// channels each, for texels that need no clamping: equal results to the last bit.
// A sparse texture's clear texels are looked for and passed over (see
// ClearRun for `skip`); in a dense one looking costs more than it saves.
template <bool kStraight, bool kWhite, bool kSwap, bool kSparse>
void UnclampedSpanOf(uint32_t* row, int left, int right, const PixelImage& t, int64_t s, int64_t u, int64_t ds,
                     int64_t du, const Tint& tint, int skip) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(256);
  const __m128i factors = _mm_set_epi16(short(tint.factor[3]), short(tint.factor[2]), short(tint.factor[1]),
                                        short(tint.factor[0]), short(tint.factor[3]), short(tint.factor[2]),
                                        short(tint.factor[1]), short(tint.factor[0]));
  const __m128i colours = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);  // alpha stays as it is
  const __m128i alphaWhole = _mm_set_epi16(256, 0, 0, 0, 256, 0, 0, 0);
  const size_t width = size_t(t.stride);
  const InkMap* ink = kSparse && skip > 0 ? t.ink : nullptr;
  for (int x = left; x < right; x += 2, s += 2 * ds, u += 2 * du) {
    if (kSparse && ink && !ink->NearInk(int(s >> 16), int(u >> 16))) {
      const int passed = std::min(skip, right - x) - 2;  // the loop's own step takes the last two
      x += passed, s += passed * ds, u += passed * du;
      continue;
    }
    const bool pair = x + 1 < right;
    const int64_t s2 = s + ds, u2 = u + du;
    const uint32_t* a = t.pixels + size_t(u >> 16) * width + size_t(s >> 16);
    const uint32_t* b = pair ? t.pixels + size_t(u2 >> 16) * width + size_t(s2 >> 16) : a;
    // Clear texels all round leave the pixels as they are: no need to work that out.
    if (kSparse && (a[0] | a[1] | a[width] | a[width + 1] | b[0] | b[1] | b[width] | b[width + 1]) == 0) continue;
    __m128i colour = _mm_unpacklo_epi64(Filter(a, width, s, u), pair ? Filter(b, width, s2, u2) : zero);
    if (kStraight) {
      const __m128i alpha = AlphaOfBoth(colour);
      const __m128i k = _mm_or_si128(_mm_and_si128(_mm_add_epi16(alpha, _mm_srli_epi16(alpha, 7)), colours), alphaWhole);
      colour = _mm_srli_epi16(_mm_mullo_epi16(colour, k), 8);
    }
    if (kSwap)
      colour = _mm_shufflehi_epi16(_mm_shufflelo_epi16(colour, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    if (!kWhite) colour = _mm_srli_epi16(_mm_mullo_epi16(colour, factors), 8);
    // Over what is there: keep 256 - (a + a / 128) of it.
    const __m128i alpha = AlphaOfBoth(colour);
    const __m128i keep = _mm_sub_epi16(full, _mm_add_epi16(alpha, _mm_srli_epi16(alpha, 7)));
    const __m128i there = pair ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x))
                               : _mm_cvtsi32_si128(int(row[x]));
    const __m128i under = _mm_unpacklo_epi8(there, zero);
    const __m128i out = _mm_packus_epi16(_mm_add_epi16(colour, _mm_srli_epi16(_mm_mullo_epi16(under, keep), 8)), zero);
    if (pair)
      _mm_storel_epi64(reinterpret_cast<__m128i*>(row + x), out);
    else
      row[x] = uint32_t(_mm_cvtsi128_si32(out));
  }
}

using SpanFunction = void (*)(uint32_t*, int, int, const PixelImage&, int64_t, int64_t, int64_t, int64_t, const Tint&,
                              int);

template <size_t... kBits>
constexpr std::array<SpanFunction, sizeof...(kBits)> SpansFor(std::index_sequence<kBits...>) {
  return {&UnclampedSpanOf<(kBits & WideSpan::kStraight) != 0, (kBits & WideSpan::kWhite) != 0,
                           (kBits & WideSpan::kSwapRedBlue) != 0, (kBits & WideSpan::kSparse) != 0>...};
}
constexpr auto kSpans = SpansFor(std::make_index_sequence<16>());

void UnclampedSpan(uint32_t* row, int left, int right, const PixelImage& t, int64_t s, int64_t u, int64_t ds,
                   int64_t du, const Tint& tint, int skip) {
  const unsigned kind = (t.straight ? WideSpan::kStraight : 0u) | (tint.White() ? WideSpan::kWhite : 0u) |
                        (t.swapRedBlue ? WideSpan::kSwapRedBlue : 0u) | (t.ink || t.someClear ? WideSpan::kSparse : 0u);
  // Four at a time where the processor can, the rest two at a time.
  const int done = WideSpan::Draw(kind, row, left, right, t, s, u, ds, du, tint, skip);
  kSpans[kind](row, done, right, t, s + (done - left) * ds, u + (done - left) * du, ds, du, tint, skip);
}
#endif

// The pixels k from 0 to n for which lo <= start + k * step < hi: a range, as the value is linear in k.
// `inverse` is 1 / step, made once for all the rows of a drawing.
void KeepWithin(int64_t start, int64_t step, double inverse, int64_t lo, int64_t hi, int& first, int& last) {
  auto inside = [&](int k) { const int64_t v = start + step * k; return v >= lo && v < hi; };
  if (step == 0) {
    if (!inside(first)) last = first;
    return;
  }
  // Estimated from the line, then settled with the exact test at both ends.
  const double from = double(step > 0 ? lo - start : hi - 1 - start) * inverse;
  const double to = double(step > 0 ? hi - 1 - start : lo - start) * inverse;
  int a = int(std::clamp(std::ceil(from), double(first), double(last)));
  int b = int(std::clamp(std::floor(to) + 1, double(first), double(last)));
  while (a < b && !inside(a)) ++a;
  while (a > first && inside(a - 1)) --a;
  while (b > a && !inside(b - 1)) --b;
  while (b < last && inside(b)) ++b;
  first = a, last = std::max(a, b);
}

void ClampedSpan(uint32_t* row, int left, int right, const PixelImage& t, int64_t s, int64_t u, int64_t ds,
                 int64_t du, const Tint& tint) {
  const bool white = tint.White();
  for (int x = left; x < right; ++x, s += ds, u += du) {
    // The four texels lie in the block of the first or its neighbours: where none has ink, nothing changes.
    if (t.ink && !t.ink->NearInk(int(std::clamp<int64_t>(s >> 16, 0, t.width - 1)),
                                 int(std::clamp<int64_t>(u >> 16, 0, t.height - 1))))
      continue;
    uint32_t p = Sample(t, s, u);
    if (!white) p = Tinted(tint, p);
    row[x] = Over(p, row[x]);
  }
}

// Pixels from one that samples only clear blocks that surely sample only
// texels within a block of it, so inside its clear neighbours: the texels
// reached move less than a block minus the one the filter reaches across.
int ClearRun(int64_t ds, int64_t du) {
  const double most = double(std::max(std::llabs(ds), std::llabs(du))) / 65536.0;  // texels a pixel
  constexpr double kReach = InkMap::kBlock - 2;
  const double run = most > 0 ? 1 + std::floor(kReach / most) : 64;
  return run >= 4 ? int(std::min(run, 64.0)) : 0;  // shorter runs cost more to find than to draw
}

// A drawing's steps across the texture from one pixel to the next, and what
// follows from them, made once for all its rows.
struct Steps {
  int64_t ds = 0, du = 0;
  double perDs = 0, perDu = 0;  // their inverses, where not zero
  int clearRun = 0;

  Steps(int64_t s, int64_t u) : ds(s), du(u), clearRun(ClearRun(s, u)) {
    if (ds != 0) perDs = 1.0 / double(ds);
    if (du != 0) perDu = 1.0 / double(du);
  }
};

// `s` and `u` as they are at pixel 0 of the row.
void TexturedSpan(uint32_t* row, int left, int right, const PixelImage& t, int64_t s, int64_t u, const Steps& steps,
                  const Tint& tint) {
  const int64_t ds = steps.ds, du = steps.du;
#if defined(__SSE2__)
  // The middle, where both texels of each pair lie inside the texture, goes four channels at a time.
  int first = left, last = right;
  KeepWithin(s, ds, steps.perDs, 0, int64_t(t.width - 1) << 16, first, last);
  KeepWithin(u, du, steps.perDu, 0, int64_t(t.height - 1) << 16, first, last);
  if (first < last) {
    ClampedSpan(row, left, first, t, s + ds * left, u + du * left, ds, du, tint);
    UnclampedSpan(row, first, last, t, s + ds * first, u + du * first, ds, du, tint, steps.clearRun);
    ClampedSpan(row, last, right, t, s + ds * last, u + du * last, ds, du, tint);
    return;
  }
#endif
  ClampedSpan(row, left, right, t, s + ds * left, u + du * left, ds, du, tint);
}

// A triangle made ready for its rows: its edges, the rows and columns it
// can touch inside the clip, and its texture coordinates by pixel.
struct Setup {
  Edge edges[4];
  int corners = 3;
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  bool textured = false;
  Gradient gs, gt;

  // A triangle, or a parallelogram (three corners and the fourth across
  // from the second). False where there is nothing to draw.
  bool Make(const PixelTarget& target, const ClipBox& clip, const PixelImage* texture, const RasterVertex* in,
            int count) {
    corners = count;
    RasterVertex v[4] = {in[0], in[1], in[2], count == 4 ? in[3] : in[2]};
    const float area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
    if (!(std::fabs(area) > 1e-6f) || !std::isfinite(area)) return false;  // no pixels, or not numbers
    if (area < 0) std::swap(v[1], v[corners - 1]);  // the other way round: same corners, edges facing in
    float top = v[0].y, bottom = v[0].y, leftmost = v[0].x, rightmost = v[0].x;
    for (int i = 0; i < corners; ++i) {
      const RasterVertex& a = v[i];
      const RasterVertex& b = v[(i + 1) % corners];
      edges[i] = Edge::Through(a.x, a.y, b.x, b.y);
      top = std::min(top, a.y), bottom = std::max(bottom, a.y);
      leftmost = std::min(leftmost, a.x), rightmost = std::max(rightmost, a.x);
    }
    if (!std::isfinite(top + bottom + leftmost + rightmost)) return false;
    x0 = std::max({clip.x0, 0, int(std::max(-1e6f, std::floor(leftmost)))});
    x1 = std::min({clip.x1, target.width, int(std::min(1e6f, std::ceil(rightmost))) + 1});
    y0 = std::max({clip.y0, 0, int(std::max(-1e6f, std::floor(top)))});
    y1 = std::min({clip.y1, target.height, int(std::min(1e6f, std::ceil(bottom))) + 1});
    if (x0 >= x1 || y0 >= y1) return false;
    textured = texture && texture->pixels && texture->width > 0 && texture->height > 0;
    if (!textured) return true;
    gs = GradientOf(v, texture->width, v[0].u, v[1].u, v[2].u);
    gt = GradientOf(v, texture->height, v[0].v, v[1].v, v[2].v);
    // A sliver, or coordinates out of all proportion: nothing worth drawing,
    // and the fixed-point steps must stay far from overflowing.
    return Reasonable(gs) && Reasonable(gt);
  }

  // The pixels of row y inside: [left, right).
  void Row(int y, int& left, int& right) const {
    const float yc = float(y) + 0.5f;
    left = x0, right = x1;
    for (int i = 0; i < corners; ++i) Narrow(edges[i], edges[i].b * yc + edges[i].c, left, right);
  }
};

}  // namespace

namespace SoftRaster {

void Fill(const PixelTarget& target, const ClipBox& box, uint32_t pixel) {
  const int x0 = std::max(0, box.x0), x1 = std::min(target.width, box.x1);
  const int y0 = std::max(0, box.y0), y1 = std::min(target.height, box.y1);
  for (int y = y0; y < y1; ++y) std::fill(target.pixels + size_t(y) * target.stride + x0,
                                          target.pixels + size_t(y) * target.stride + x1, pixel);
}

namespace {

void Polygon(const PixelTarget& target, const ClipBox& clip, const PixelImage* texture, const RasterVertex* in,
             int corners, const Tint& tint, const SoftCover* hidden) {
  Setup t;
  if (!t.Make(target, clip, texture, in, corners)) return;
  // Without a texture the tint is the colour: premultiplied white through it.
  const uint32_t solid = Tinted(tint, 0xFFFFFFFFu);
  const Steps steps(t.gs.step, t.gt.step);
  for (int y = t.y0; y < t.y1; ++y) {
    int left = 0, right = 0;
    t.Row(y, left, right);
    if (left >= right) continue;
    uint32_t* row = target.pixels + size_t(y) * target.stride;
    auto draw = [&](int from, int to) {
      if (!t.textured) {
        for (int x = from; x < to; ++x) row[x] = Over(solid, row[x]);
        return;
      }
      TexturedSpan(row, from, to, *texture, t.gs.RowStart(y), t.gt.RowStart(y), steps, tint);
    };
    if (hidden) hidden->ForEachGap(y, left, right, draw);
    else draw(left, right);
  }
}

void CoverPolygon(SoftCover& cover, const PixelTarget& target, const ClipBox& clip, const PixelImage* texture,
                  const OpaqueMap* opaque, const RasterVertex* in, int corners, const Tint& tint) {
  if (tint.factor[3] != 256) return;  // alpha scaled down: nothing comes out whole
  Setup t;
  if (!t.Make(target, clip, texture, in, corners)) return;
  if (t.textured && (!opaque || opaque->marks.empty())) return;
  // From a pixel whose first texel lies in a solid block, the next `run`
  // pixels sample only texels of that block's neighbours: all opaque. From
  // one with no whole block near, none of the next `run` is opaque. In
  // between, near the edges of the opaque parts, pixels are looked at one by one.
  const int run = t.textured ? ClearRun(t.gs.step, t.gt.step) : 0;
  if (t.textured && run == 0) return;
  for (int y = t.y0; y < t.y1; ++y) {
    int left = 0, right = 0;
    t.Row(y, left, right);
    if (left >= right) continue;
    if (!t.textured) {
      cover.Add(y, left, right);
      continue;
    }
    const int64_t ds = t.gs.step, du = t.gt.step;
    const int64_t width = int64_t(texture->width) << 16, height = int64_t(texture->height) << 16;
    int64_t s = t.gs.RowStart(y) + ds * left, u = t.gt.RowStart(y) + du * left;
    int open = -1;  // where the covered run being made began
    int x = left;
    while (x < right) {
      const bool inside = s >= 0 && u >= 0 && s < width && u < height;
      const uint8_t mark = inside ? opaque->At(int(s >> 16), int(u >> 16)) : 0;
      int step = 1;
      if (mark & OpaqueMap::kSolid) {
        step = run;
      } else if (!(mark & OpaqueMap::kWhole)) {
        if (open >= 0) cover.Add(y, open, x), open = -1;
        if (inside && !(mark & OpaqueMap::kNearWhole)) step = run;
      }
      if ((mark & OpaqueMap::kWhole) && open < 0) open = x;
      x += step, s += ds * step, u += du * step;
    }
    if (open >= 0) cover.Add(y, open, right);
  }
}

}  // namespace

void Triangle(const PixelTarget& target, const ClipBox& clip, const PixelImage* texture, const RasterVertex v[3],
              const Tint& tint, const SoftCover* hidden) {
  Polygon(target, clip, texture, v, 3, tint, hidden);
}

void Parallelogram(const PixelTarget& target, const ClipBox& clip, const PixelImage* texture, const RasterVertex v[4],
                   const Tint& tint, const SoftCover* hidden) {
  Polygon(target, clip, texture, v, 4, tint, hidden);
}

void CoverOpaque(SoftCover& cover, const PixelTarget& target, const ClipBox& clip, const PixelImage* texture,
                 const OpaqueMap* opaque, const RasterVertex v[3], const Tint& tint) {
  CoverPolygon(cover, target, clip, texture, opaque, v, 3, tint);
}

void CoverOpaqueParallelogram(SoftCover& cover, const PixelTarget& target, const ClipBox& clip,
                              const PixelImage* texture, const OpaqueMap* opaque, const RasterVertex v[4],
                              const Tint& tint) {
  CoverPolygon(cover, target, clip, texture, opaque, v, 4, tint);
}

}  // namespace SoftRaster
