// Four-cornered shapes drawn through SDL_RenderGeometry: plain colour, a
// texture region, or a texture repeated across the shape (materials' tiling).
// Corners run lower-left, lower-right, upper-right, upper-left in screen
// pixels; texture coordinates have v = 0 at the bottom of the picture, so a
// region can be flipped by swapping its bounds.
#pragma once
#include <SDL.h>

#include <array>
#include <vector>

#include "platform/render/DrawContext.h"

struct Quad {
  std::array<Vec2, 4> corner;

  // The axis-aligned rectangle.
  static Quad FromRect(const Rect& r);
  // A rectangle of `size` whose `pivot` (0..1 within it) sits at `at`, turned by `degrees`.
  static Quad Around(Vec2 at, Vec2 size, Vec2 pivot, float degrees);
  // The point at (s, t) across the quad, both 0..1 from the lower-left corner.
  Vec2 At(float s, float t) const;
  // The part of the quad between (s0, t0) and (s1, t1).
  Quad Sub(float s0, float t0, float s1, float t1) const;
};

struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Collects triangles and hands them to SDL in one call per texture.
class GeometryBatch {
 public:
  void AddQuad(const DrawContext& ctx, const Quad& q, SDL_Color color, UvRect uv = {});
  void AddTriangle(const DrawContext& ctx, const std::array<Vec2, 3>& p, const std::array<SDL_FPoint, 3>& uv,
                   SDL_Color color);
  void Flush(const DrawContext& ctx, SDL_Texture* texture);

 private:
  std::vector<SDL_Vertex> vertices_;
};

void FillQuad(const DrawContext& ctx, const Quad& q, Color color);
void DrawTexturedQuad(const DrawContext& ctx, SDL_Texture* texture, const Quad& q, UvRect uv, Color color);
// Repeats the texture over the quad: `uv` may run past 0..1 (offset and
// scale of a material); each whole repeat becomes its own piece.
void DrawTiledQuad(const DrawContext& ctx, SDL_Texture* texture, const Quad& q, UvRect uv, Color color);
