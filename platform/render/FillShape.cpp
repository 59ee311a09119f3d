#include "platform/render/FillShape.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<FillTriangle> Box(float s0, float t0, float s1, float t1) {
  return {{Vec2{s0, t0}, Vec2{s1, t0}, Vec2{s1, t1}}, {Vec2{s0, t0}, Vec2{s1, t1}, Vec2{s0, t1}}};
}

// Where a ray from the centre at `degrees` leaves the rectangle, in 0..1
// coordinates. In these coordinates the corners sit at the odd multiples of 45.
Vec2 EdgePoint(float degrees) {
  const float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
  const float k = std::max(std::fabs(c), std::fabs(s));
  return {(c / k + 1) / 2, (s / k + 1) / 2};
}

std::vector<FillTriangle> Pie(float amount, int origin, bool clockwise) {
  static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float sweep = amount * 360;
  const float dir = clockwise ? -1.f : 1.f;
  // The outline bends only at corners, so its points are the two ends and
  // every multiple of 45 degrees between them.
  std::vector<float> angles{0};
  for (float a = 45 - std::fmod(dir * start + 360 * 4, 45.f); a < sweep; a += 45)
    if (a > 1e-4f) angles.push_back(a);
  angles.push_back(sweep);
  std::vector<FillTriangle> out;
  const Vec2 centre{0.5f, 0.5f};
  for (size_t i = 0; i + 1 < angles.size(); ++i)
    out.push_back({centre, EdgePoint(start + dir * angles[i]), EdgePoint(start + dir * angles[i + 1])});
  return out;
}

}  // namespace

std::vector<FillTriangle> FillTriangles(const FillSpec& spec) {
  const float a = Clamp01(spec.amount);
  if (spec.kind == FillKind::Whole || (a >= 1 && spec.kind != FillKind::Radial360)) return Box(0, 0, 1, 1);
  if (a <= 0) return {};
  switch (spec.kind) {
    case FillKind::Horizontal: return spec.origin == 1 ? Box(1 - a, 0, 1, 1) : Box(0, 0, a, 1);
    case FillKind::Vertical: return spec.origin == 1 ? Box(0, 1 - a, 1, 1) : Box(0, 0, 1, a);
    case FillKind::Radial360: return a >= 1 ? Box(0, 0, 1, 1) : Pie(a, spec.origin, spec.clockwise);
    case FillKind::Whole: break;
  }
  return Box(0, 0, 1, 1);
}

void PaintFill(const DrawContext& ctx, SDL_Texture* texture, const Quad& q, UvRect uv,
               const std::vector<FillTriangle>& triangles, Color color) {
  GeometryBatch batch;
  const SDL_Color c = ToSdlColor(color);
  for (const FillTriangle& tri : triangles) {
    std::array<Vec2, 3> at;
    std::array<SDL_FPoint, 3> tex;
    for (int i = 0; i < 3; ++i) {
      at[i] = q.At(tri[i].x, tri[i].y);
      tex[i] = {Lerp(uv.u0, uv.u1, tri[i].x), 1 - Lerp(uv.v0, uv.v1, tri[i].y)};
    }
    batch.AddTriangle(ctx, at, tex, c);
  }
  batch.Flush(ctx, texture);
}
