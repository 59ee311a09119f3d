/*
 * Turns rectangles into four-cornered shapes and those into triangles for DrawContext::Geometry.
 * Corners stay in lower-left screen pixels until GeometryBatch flips them to SDL's top-left
 * origin. The free functions each fill a batch and flush it once with one texture; tiling first
 * cuts the quad into pieces that each stay within one repeat.
 */
#include "platform/render/Quad.h"

#include <algorithm>
#include <cmath>

Quad Quad::FromRect(const Rect& r) {
  return {{Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}}};
}

Quad Quad::Around(Vec2 at, Vec2 size, Vec2 pivot, float degrees) {
  const float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
  auto place = [&](float fx, float fy) {
    // The offset from the pivot is scaled before it is turned, so `at` stays fixed. With size 100
    // x 40, pivot (0.5, 0.5) and 90 degrees, the lower-left offset (-50, -20) becomes (20, -50):
    // counter-clockwise, as y points up.
    const float x = (fx - pivot.x) * size.x, y = (fy - pivot.y) * size.y;
    return Vec2{at.x + x * c - y * s, at.y + x * s + y * c};
  };
  return {{place(0, 0), place(1, 0), place(1, 1), place(0, 1)}};
}

Vec2 Quad::At(float s, float t) const {
  const Vec2 bottom = Lerp(corner[0], corner[1], s);
  const Vec2 top = Lerp(corner[3], corner[2], s);
  return Lerp(bottom, top, t);
}

Quad Quad::Sub(float s0, float t0, float s1, float t1) const {
  return {{At(s0, t0), At(s1, t0), At(s1, t1), At(s0, t1)}};
}

void GeometryBatch::AddTriangle(const DrawContext& ctx, const std::array<Vec2, 3>& p,
                                const std::array<SDL_FPoint, 3>& uv, SDL_Color color) {
  // Only positions are flipped here; callers pass uv already in SDL's top-down rows.
  for (int i = 0; i < 3; ++i) vertices_.push_back(SDL_Vertex{ctx.ToSdl(p[i]), color, uv[i]});
}

void GeometryBatch::AddQuad(const DrawContext& ctx, const Quad& q, SDL_Color color, UvRect uv) {
  // SDL's texture rows run top to bottom: v = 1 is row 0.
  const SDL_FPoint t[4] = {{uv.u0, 1 - uv.v0}, {uv.u1, 1 - uv.v0}, {uv.u1, 1 - uv.v1}, {uv.u0, 1 - uv.v1}};
  // Both triangles share the diagonal from corner 0 to corner 2.
  AddTriangle(ctx, {q.corner[0], q.corner[1], q.corner[2]}, {t[0], t[1], t[2]}, color);
  AddTriangle(ctx, {q.corner[0], q.corner[2], q.corner[3]}, {t[0], t[2], t[3]}, color);
}

void GeometryBatch::Flush(const DrawContext& ctx, SDL_Texture* texture) {
  if (!vertices_.empty()) ctx.Geometry(texture, vertices_.data(), int(vertices_.size()));
  // Emptied so that the batch can be filled again for another texture.
  vertices_.clear();
}

void FillQuad(const DrawContext& ctx, const Quad& q, Color color) {
  GeometryBatch batch;
  batch.AddQuad(ctx, q, ToSdlColor(color));
  batch.Flush(ctx, nullptr);
}

void DrawTexturedQuad(const DrawContext& ctx, SDL_Texture* texture, const Quad& q, UvRect uv, Color color) {
  GeometryBatch batch;
  batch.AddQuad(ctx, q, ToSdlColor(color), uv);
  batch.Flush(ctx, texture);
}

namespace {

// Cuts [a, b] at whole numbers; each piece keeps its place across the range
// (0..1) and its coordinates within one repeat of the texture.
struct Piece {
  float from, to;    // along the quad, 0..1
  float uvFrom, uvTo;  // within one repeat, 0..1
};

std::vector<Piece> CutAtWholes(float a, float b) {
  std::vector<Piece> pieces;
  const float span = b - a;
  // Without a span the divisions below would be by zero; one piece covers the whole range at a
  // single coordinate.
  if (std::fabs(span) < 1e-6f) return {{0, 1, a - std::floor(a), a - std::floor(a)}};
  const float lo = std::min(a, b), hi = std::max(a, b);
  constexpr int kMaxPieces = 64;  // a huge tiling would only cost time; its tiles are sub-pixel anyway
  for (float start = lo; start < hi && int(pieces.size()) < kMaxPieces;) {
    const float cell = std::floor(start);
    const float end = std::min(hi, cell + 1);
    // From 0.5 to 2 this gives 0..1/3 showing 0.5..1, then 1/3..1 showing 0..1.
    Piece p{(start - a) / span, (end - a) / span, start - cell, end - cell};
    // The walk runs upwards from the lower bound, so a flipped range gets its ends swapped back:
    // from 2 to 0.5, the first piece is 2/3..1 showing 1..0.5.
    if (span < 0) std::swap(p.from, p.to), std::swap(p.uvFrom, p.uvTo);
    pieces.push_back(p);
    start = end;
  }
  return pieces;
}

}  // namespace

void DrawTiledQuad(const DrawContext& ctx, SDL_Texture* texture, const Quad& q, UvRect uv, Color color) {
  // Flipped bounds may come in either order, hence min and max.
  const bool inside = std::min(uv.u0, uv.u1) >= 0 && std::max(uv.u0, uv.u1) <= 1 &&
                      std::min(uv.v0, uv.v1) >= 0 && std::max(uv.v0, uv.v1) <= 1;
  if (inside) return DrawTexturedQuad(ctx, texture, q, uv, color);
  GeometryBatch batch;
  const SDL_Color c = ToSdlColor(color);
  // The axes are cut independently: 0..2 by 0..3 makes six quads, drawn in one call.
  for (const Piece& u : CutAtWholes(uv.u0, uv.u1))
    for (const Piece& v : CutAtWholes(uv.v0, uv.v1))
      batch.AddQuad(ctx, q.Sub(u.from, v.from, u.to, v.to), c, UvRect{u.uvFrom, v.uvFrom, u.uvTo, v.uvTo});
  batch.Flush(ctx, texture);
}
