// The part of a rectangle a filled image shows, as triangles in the
// rectangle's own coordinates (s, t from 0 to 1, from the lower-left corner):
// a strip cut from one side for a bar, a pie slice for a radial countdown.
#pragma once
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Quad.h"

using FillTriangle = std::array<Vec2, 3>;

enum class FillKind { Whole, Horizontal, Vertical, Radial360 };

struct FillSpec {
  FillKind kind = FillKind::Whole;
  float amount = 1;  // clamped to 0..1
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int origin = 0;
  bool clockwise = true;  // radial only
};

std::vector<FillTriangle> FillTriangles(const FillSpec& spec);

// Draws the triangles over `q`, the picture's region `uv` stretched across
// the whole rectangle; without a texture, in plain colour.
void PaintFill(const DrawContext& ctx, SDL_Texture* texture, const Quad& q, UvRect uv,
               const std::vector<FillTriangle>& triangles, Color color);
