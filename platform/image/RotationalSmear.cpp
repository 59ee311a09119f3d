#include "platform/image/RotationalSmear.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

// Premultiplied colour, each channel 0..1.
struct Ink {
  float r = 0, g = 0, b = 0, a = 0;
  Ink& operator+=(const Ink& o) { return r += o.r, g += o.g, b += o.b, a += o.a, *this; }
  Ink& operator-=(const Ink& o) { return r -= o.r, g -= o.g, b -= o.b, a -= o.a, *this; }
  Ink operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  Ink operator+(const Ink& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
};

// An Ink kept in a quarter of the memory: the rings of a large picture are
// a few hundred thousand of them, on a drawing thread's heap.
struct PackedInk {
  uint16_t r = 0, g = 0, b = 0, a = 0;
  static uint16_t Pack(float v) { return uint16_t(std::lround(std::clamp(v, 0.f, 1.f) * 65535.f)); }
  explicit PackedInk(const Ink& c) : r(Pack(c.r)), g(Pack(c.g)), b(Pack(c.b)), a(Pack(c.a)) {}
  PackedInk() = default;
  Ink Unpacked() const {
    constexpr float k = 1.f / 65535.f;
    return {float(r) * k, float(g) * k, float(b) * k, float(a) * k};
  }
};

// Columns around a ring: the smear is smooth along it, so more buy nothing.
constexpr int kMostColumns = 1024;
constexpr float kColumnPixels = 3;  // apart at the outer ring, when there is room

const uint32_t* Row(const SDL_Surface& s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + size_t(y) * size_t(s.pitch));
}

// kRasterFormat: 0xAARRGGBB, straight alpha.
Ink Read(uint32_t p) {
  const float a = float(p >> 24) / 255.f;
  return {float((p >> 16) & 255) / 255.f * a, float((p >> 8) & 255) / 255.f * a, float(p & 255) / 255.f * a, a};
}

uint32_t Write(const Ink& c) {
  if (c.a <= 0.5f / 255.f) return 0;
  auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return byte(c.a) << 24 | byte(c.r / c.a) << 16 | byte(c.g / c.a) << 8 | byte(c.b / c.a);
}

// Bilinear at (x, y) in pixel units (pixel centres at +0.5); clear outside.
Ink Sample(const SDL_Surface& s, float x, float y) {
  x -= 0.5f, y -= 0.5f;
  const float fx = std::floor(x), fy = std::floor(y);
  const int x0 = int(fx), y0 = int(fy);
  const float tx = x - fx, ty = y - fy;
  Ink out;
  for (int j = 0; j < 2; ++j) {
    const int yy = y0 + j;
    if (yy < 0 || yy >= s.h) continue;
    const uint32_t* row = Row(s, yy);
    for (int i = 0; i < 2; ++i) {
      const int xx = x0 + i;
      if (xx < 0 || xx >= s.w) continue;
      out += Read(row[xx]) * ((i ? tx : 1 - tx) * (j ? ty : 1 - ty));
    }
  }
  return out;
}

// The picture resampled on rings about its centre (one pixel apart), each
// ring averaged over a window of `window` columns centred on each column.
class SmearedRings {
 public:
  SmearedRings(const SDL_Surface& picture, float arcDegrees) {
    const float cx = float(picture.w) / 2, cy = float(picture.h) / 2;
    rings_ = int(std::ceil(std::hypot(cx, cy))) + 2;
    const float turn = 2 * std::numbers::pi_v<float>;
    columns_ = std::clamp(int(std::ceil(turn * float(rings_) / kColumnPixels)), 16, kMostColumns);
    const int window = std::clamp(int(std::lround(arcDegrees / 360.f * float(columns_))), 1, columns_);
    grid_.resize(size_t(rings_) * size_t(columns_));
    const size_t columns = size_t(columns_);
    std::vector<float> cosine(columns), sine(columns);
    for (int t = 0; t < columns_; ++t) {
      cosine[size_t(t)] = std::cos(turn * float(t) / float(columns_));
      sine[size_t(t)] = std::sin(turn * float(t) / float(columns_));
    }
    std::vector<Ink> ring(columns);
    for (int r = 0; r < rings_; ++r) {
      for (int t = 0; t < columns_; ++t)
        ring[size_t(t)] = Sample(picture, cx + float(r) * cosine[size_t(t)], cy + float(r) * sine[size_t(t)]);
      Average(ring, window, &grid_[size_t(r) * size_t(columns_)]);
    }
  }

  // The smear at (x, y) of the picture, between the nearest rings and columns.
  Ink At(float dx, float dy) const {
    const float radius = std::min(std::hypot(dx, dy), float(rings_ - 1));
    float column = std::atan2(dy, dx) / (2 * std::numbers::pi_v<float>) * float(columns_);
    if (column < 0) column += float(columns_);
    const int r0 = std::min(int(radius), rings_ - 2), c0 = std::min(int(column), columns_ - 1);
    const int c1 = (c0 + 1) % columns_;
    const float tr = radius - float(r0), tc = column - float(c0);
    const PackedInk* inner = &grid_[size_t(r0) * size_t(columns_)];
    const PackedInk* outer = inner + columns_;
    return (inner[c0].Unpacked() * (1 - tc) + inner[c1].Unpacked() * tc) * (1 - tr) +
           (outer[c0].Unpacked() * (1 - tc) + outer[c1].Unpacked() * tc) * tr;
  }

 private:
  // A running sum round the ring: each column the mean of the window about it.
  void Average(const std::vector<Ink>& ring, int window, PackedInk* out) const {
    const int n = columns_, back = window / 2;
    Ink sum;
    for (int k = -back; k < window - back; ++k) sum += ring[size_t((k % n + n) % n)];
    const float share = 1.f / float(window);
    for (int t = 0; t < n; ++t) {
      out[t] = PackedInk(sum * share);
      sum -= ring[size_t(((t - back) % n + n) % n)];
      sum += ring[size_t((t - back + window) % n)];
    }
  }

  int rings_ = 0, columns_ = 0;
  std::vector<PackedInk> grid_;
};

OwnedSurface NewSurface(int width, int height) {
  if (size_t(width) * size_t(height) * 4 >= kMappedBytes) return NewMappedSurface(width, height, kRasterFormat);
  return OwnedSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kRasterFormat), SDL_FreeSurface);
}

}  // namespace

OwnedSurface SmearAroundCentre(const SDL_Surface& picture, float arcDegrees) {
  if (!picture.format || picture.format->format != kRasterFormat || picture.w <= 0 || picture.h <= 0)
    return OwnedSurface(nullptr, SDL_FreeSurface);
  OwnedSurface out = NewSurface(picture.w, picture.h);
  if (!out) return out;
  const SmearedRings smear(picture, arcDegrees);
  const float cx = float(picture.w) / 2, cy = float(picture.h) / 2;
  for (int y = 0; y < picture.h; ++y) {
    const uint32_t* from = Row(picture, y);
    auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + size_t(y) * size_t(out->pitch));
    for (int x = 0; x < picture.w; ++x) {
      const Ink over = smear.At(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
      to[x] = Write(over + Read(from[x]) * (1 - over.a));
    }
  }
  return out;
}
