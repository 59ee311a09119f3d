// The pixels SoftRaster draws into (a target) and reads (a texture's image),
// and the box it keeps to. Pixels are 8 bits a channel with alpha in the top
// byte; the target's other three may be in either order, and an image says
// whether its red and blue are the other way round. Images are
// premultiplied by their alpha or straight (as SDL keeps them).
#pragma once
#include <algorithm>
#include <cstdint>

struct InkMap;

struct PixelTarget {
  uint32_t* pixels = nullptr;
  int stride = 0;  // pixels from one row to the next
  int width = 0, height = 0;
};

struct PixelImage {
  const uint32_t* pixels = nullptr;  // rows top to bottom
  int stride = 0;                    // pixels from one row to the next
  int width = 0, height = 0;
  bool straight = false;     // colours not yet multiplied by alpha
  bool swapRedBlue = false;  // the first and third bytes in the other order than the target's
  const InkMap* ink = nullptr;  // of these pixels, when known: clear runs are passed over
  bool someClear = false;       // enough clear texels that fours of pixels sampling only those are looked for
};

struct ClipBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels x0 <= x < x1, y0 <= y < y1
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// The pixels in both boxes.
inline ClipBox Meet(const ClipBox& a, const ClipBox& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
