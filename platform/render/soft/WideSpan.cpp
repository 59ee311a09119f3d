#include "platform/render/soft/WideSpan.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/StaticReset.h"
#include "platform/render/soft/TexelMaps.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define SPINNER_WIDE_SPANS 1
#define WIDE __attribute__((target("avx2")))
#endif

namespace {

bool switchedOff = false;
SPINNER_STATIC_RESET(WideSpans, [] { switchedOff = false; })

#if defined(SPINNER_WIDE_SPANS)

WIDE inline __m256i Halves(__m128i low, __m128i high) { return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1); }

WIDE inline __m128i TwoTexels(const uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }

// Two texels side by side for each of two pixels, as bytes: one pixel in each 128-bit half.
WIDE inline __m256i PairOf(const uint32_t* a, const uint32_t* b) { return Halves(TwoTexels(a), TwoTexels(b)); }

// Sixteen-bit words of `by` times `first` in the low half and times `second`
// in the high half: what a pixel's coordinate adds on `first` and `second`
// pixels along. Only the low sixteen bits of a coordinate are ever wanted.
WIDE inline __m256i StepsOf(int64_t by, int first, int second) {
  return Halves(_mm_set1_epi16(short(by * first)), _mm_set1_epi16(short(by * second)));
}

// A pixel's filter weight: the top byte of the low sixteen bits of its
// coordinate (16.16 fixed point), in every word of its half.
WIDE inline __m256i WeightOf(__m256i coordinate, __m256i steps) {
  return _mm256_srli_epi16(_mm256_add_epi16(coordinate, steps), 8);
}

// Bilinear for two pixels, one in each 128-bit half, as the narrow Filter does
// it: down the columns first, then across. Each pixel ends in the low 64 bits of its half.
WIDE inline __m256i FilterTwo(__m256i topBytes, __m256i bottomBytes, __m256i fx, __m256i fy) {
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(256);
  const __m256i top = _mm256_unpacklo_epi8(topBytes, zero), bottom = _mm256_unpacklo_epi8(bottomBytes, zero);
  __m256i column = _mm256_add_epi16(_mm256_mullo_epi16(top, _mm256_sub_epi16(full, fy)), _mm256_mullo_epi16(bottom, fy));
  column = _mm256_srli_epi16(column, 8);
  const __m256i across = _mm256_blend_epi16(_mm256_sub_epi16(full, fx), fx, 0xF0);
  const __m256i weighted = _mm256_mullo_epi16(column, across);
  return _mm256_srli_epi16(_mm256_add_epi16(weighted, _mm256_srli_si256(weighted, 8)), 8);
}

WIDE inline __m256i AlphaOfAll(__m256i c) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Premultiplies, tints and lays four pixels (16 bits a channel) over the row.
template <bool kStraight, bool kWhite, bool kSwap>
WIDE inline void LayFour(uint32_t* at, __m256i colour, __m256i factors, bool mayBeOpaque) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i full = _mm256_set1_epi16(256);
  if (kStraight) {
    const __m256i colours = _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
    const __m256i alphaWhole = _mm256_set_epi16(256, 0, 0, 0, 256, 0, 0, 0, 256, 0, 0, 0, 256, 0, 0, 0);
    const __m256i alpha = AlphaOfAll(colour);
    const __m256i k =
        _mm256_or_si256(_mm256_and_si256(_mm256_add_epi16(alpha, _mm256_srli_epi16(alpha, 7)), colours), alphaWhole);
    colour = _mm256_srli_epi16(_mm256_mullo_epi16(colour, k), 8);
  }
  if (kSwap)
    colour = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(colour, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
  if (!kWhite) colour = _mm256_srli_epi16(_mm256_mullo_epi16(colour, factors), 8);
  const __m256i alpha = AlphaOfAll(colour);
  // Four opaque pixels replace what is there (nothing of it is kept): no need to read it.
  if (mayBeOpaque && _mm256_movemask_epi8(_mm256_cmpeq_epi16(alpha, _mm256_set1_epi16(255))) == -1) {
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(colour, zero), _MM_SHUFFLE(3, 1, 2, 0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm256_castsi256_si128(packed));
    return;
  }
  const __m256i keep = _mm256_sub_epi16(full, _mm256_add_epi16(alpha, _mm256_srli_epi16(alpha, 7)));
  const __m256i under = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
  const __m256i sum = _mm256_add_epi16(colour, _mm256_srli_epi16(_mm256_mullo_epi16(under, keep), 8));
  const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(sum, zero), _MM_SHUFFLE(3, 1, 2, 0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm256_castsi256_si128(packed));
}

WIDE inline __m256i FactorsOf(const Tint& tint) {
  const __m128i factors4 = _mm_set_epi16(short(tint.factor[3]), short(tint.factor[2]), short(tint.factor[1]),
                                         short(tint.factor[0]), short(tint.factor[3]), short(tint.factor[2]),
                                         short(tint.factor[1]), short(tint.factor[0]));
  return Halves(factors4, factors4);
}

// A picture drawn at its own size, unturned and on whole texels: each pixel
// is one texel, which the filter would give back unchanged, so four texels
// side by side are read at once.
template <bool kStraight, bool kWhite, bool kSwap, bool kSparse>
WIDE int DrawUnscaled(uint32_t* row, int left, int right, const PixelImage& t, int64_t s, int64_t u,
                      const Tint& tint, int skip) {
  const __m256i factors = FactorsOf(tint);
  const bool mayBeOpaque = tint.factor[3] == 256;  // a tint that thins alpha leaves nothing opaque
  const InkMap* ink = kSparse && skip > 0 ? t.ink : nullptr;
  const int texelRow = int(u >> 16);
  const uint32_t* texels = t.pixels + size_t(texelRow) * size_t(t.stride) + size_t(s >> 16) - size_t(left);
  int x = left;
  for (; x + 4 <= right; x += 4) {
    if (kSparse && ink && !ink->NearInk(int(s >> 16) + (x - left), texelRow)) {
      const int passed = std::min(skip, right - x) - 4;  // the loop's own step takes the last four
      if (passed < 0) break;                           // fewer than four: the narrow span finishes
      x += passed;
      continue;
    }
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + x));
    if (kSparse && _mm_testz_si128(four, four)) continue;
    LayFour<kStraight, kWhite, kSwap>(row + x, _mm256_cvtepu8_epi16(four), factors, mayBeOpaque);
  }
  return x;
}

template <bool kStraight, bool kWhite, bool kSwap, bool kSparse>
WIDE int DrawFours(uint32_t* row, int left, int right, const PixelImage& t, int64_t s, int64_t u, int64_t ds,
                   int64_t du, const Tint& tint, int skip) {
  if (ds == int64_t(1) << 16 && du == 0 && (s & 0xFFFF) == 0 && (u & 0xFFFF) == 0)
    return DrawUnscaled<kStraight, kWhite, kSwap, kSparse>(row, left, right, t, s, u, tint, skip);
  const __m256i factors = FactorsOf(tint);
  const bool mayBeOpaque = tint.factor[3] == 256;  // a tint that thins alpha leaves nothing opaque
  const size_t width = size_t(t.stride);
  const InkMap* ink = kSparse && skip > 0 ? t.ink : nullptr;
  // Pixels 0 and 2 go in one register, 1 and 3 in the other; joined as 0 1 | 2 3.
  const __m256i evenS = StepsOf(ds, 0, 2), oddS = StepsOf(ds, 1, 3), evenU = StepsOf(du, 0, 2), oddU = StepsOf(du, 1, 3);
  int x = left;
  for (; x + 4 <= right; x += 4, s += 4 * ds, u += 4 * du) {
    if (kSparse && ink && !ink->NearInk(int(s >> 16), int(u >> 16))) {
      const int passed = std::min(skip, right - x) - 4;  // the loop's own step takes the last four
      if (passed < 0) break;                           // fewer than four: the narrow span finishes
      x += passed, s += passed * ds, u += passed * du;
      continue;
    }
    const int64_t s1 = s + ds, u1 = u + du, s2 = s1 + ds, u2 = u1 + du, s3 = s2 + ds, u3 = u2 + du;
    const uint32_t* p0 = t.pixels + size_t(u >> 16) * width + size_t(s >> 16);
    const uint32_t* p1 = t.pixels + size_t(u1 >> 16) * width + size_t(s1 >> 16);
    const uint32_t* p2 = t.pixels + size_t(u2 >> 16) * width + size_t(s2 >> 16);
    const uint32_t* p3 = t.pixels + size_t(u3 >> 16) * width + size_t(s3 >> 16);
    const __m256i topEven = PairOf(p0, p2), bottomEven = PairOf(p0 + width, p2 + width);
    const __m256i topOdd = PairOf(p1, p3), bottomOdd = PairOf(p1 + width, p3 + width);
    if (kSparse) {
      const __m256i any = _mm256_or_si256(_mm256_or_si256(topEven, bottomEven), _mm256_or_si256(topOdd, bottomOdd));
      if (_mm256_testz_si256(any, any)) continue;  // clear all round: the pixels stay as they are
    }
    const __m256i sx = _mm256_set1_epi16(short(s)), uy = _mm256_set1_epi16(short(u));
    const __m256i even = FilterTwo(topEven, bottomEven, WeightOf(sx, evenS), WeightOf(uy, evenU));
    const __m256i odd = FilterTwo(topOdd, bottomOdd, WeightOf(sx, oddS), WeightOf(uy, oddU));
    LayFour<kStraight, kWhite, kSwap>(row + x, _mm256_unpacklo_epi64(even, odd), factors, mayBeOpaque);
  }
  return x;
}

using DrawFunction = int (*)(uint32_t*, int, int, const PixelImage&, int64_t, int64_t, int64_t, int64_t, const Tint&,
                             int);

template <size_t... kBits>
constexpr std::array<DrawFunction, sizeof...(kBits)> DrawsFor(std::index_sequence<kBits...>) {
  return {&DrawFours<(kBits & WideSpan::kStraight) != 0, (kBits & WideSpan::kWhite) != 0,
                  (kBits & WideSpan::kSwapRedBlue) != 0, (kBits & WideSpan::kSparse) != 0>...};
}
constexpr auto kDraws = DrawsFor(std::make_index_sequence<16>());

bool ProcessorHasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

#endif

}  // namespace

namespace WideSpan {

bool Enabled() {
#if defined(SPINNER_WIDE_SPANS)
  return !switchedOff && ProcessorHasAvx2();
#else
  return false;
#endif
}

void SetEnabled(bool on) { switchedOff = !on; }

int Draw(unsigned kind, uint32_t* row, int left, int right, const PixelImage& t, int64_t s, int64_t u, int64_t ds,
         int64_t du, const Tint& tint, int skip) {
#if defined(SPINNER_WIDE_SPANS)
  if (Enabled()) return kDraws[kind & 15u](row, left, right, t, s, u, ds, du, tint, skip);
#else
  (void)kind, (void)row, (void)right, (void)t, (void)s, (void)u, (void)ds, (void)du, (void)tint, (void)skip;
#endif
  return left;
}

}  // namespace WideSpan
