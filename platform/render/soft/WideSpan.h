// The middle of a textured span four pixels at a time with AVX2, on
// processors that have it: the same arithmetic as the two-at-a-time SSE2
// span, to the last bit, in half the steps.
#pragma once
#include <cstdint>

#include "platform/render/soft/SoftRaster.h"

namespace WideSpan {

// What the span's pixels need done, as bits.
enum Kind : unsigned { kStraight = 1, kWhite = 2, kSwapRedBlue = 4, kSparse = 8 };

// True where the processor has AVX2 and wide spans are not switched off.
bool Enabled();
// Switches wide spans off (or back on, where there are any), so the two can be compared.
void SetEnabled(bool on);

// Draws from `left` on while four pixels are left before `right`, as the
// SSE2 span would (texels that need no clamping; `skip` as there), and
// returns the first pixel it did not draw.
int Draw(unsigned kind, uint32_t* row, int left, int right, const PixelImage& t, int64_t s, int64_t u, int64_t ds,
         int64_t du, const Tint& tint, int skip);

}  // namespace WideSpan
