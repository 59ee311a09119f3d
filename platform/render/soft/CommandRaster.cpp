/*
 * Turns one display-list command into SoftRaster calls. Draw first asks Drawable, then fills a box
 * for a clear or walks the command's shapes through ForEachShape, each with its own tint and the
 * texture's image. CoverOpaque walks the same shapes with the same corners and tints, so the
 * pixels it marks are ones Draw will set. It does not ask Drawable itself: a caller first needs a
 * HidingShare above 0, which includes that test.
 */
#include "platform/render/soft/CommandRaster.h"

#include <array>
#include <cmath>

namespace {

bool SameColour(const SDL_Vertex* v) {
  auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  return same(v[0].color, v[1].color) && same(v[0].color, v[2].color);
}

// A copied texture's rectangle, clockwise from the top left, the whole texture across it.
std::array<RasterVertex, 4> CornersOf(const SDL_FRect& d) {
  return {RasterVertex{d.x, d.y, 0, 0}, RasterVertex{d.x + d.w, d.y, 1, 0}, RasterVertex{d.x + d.w, d.y + d.h, 1, 1},
          RasterVertex{d.x, d.y + d.h, 0, 1}};
}

RasterVertex CornerOf(const SDL_Vertex& s) { return {s.position.x, s.position.y, s.tex_coord.x, s.tex_coord.y}; }

bool Same(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
         a.color.b == b.color.b && a.color.a == b.color.a;
}

// Whether the triangles from `at` are the halves (a, b, c) and (a, c, d) of
// a parallelogram, in place and in the texture, of one colour: as quads are batched.
bool HalvesOfParallelogram(const SDL_Vertex* v, uint32_t at, uint32_t count) {
  // The six vertices must run a, b, c, a, c, d; quads split another way are drawn as separate
  // triangles. The count is tested first so that nothing past the batch is read.
  if (at + 6 > count || !Same(v[at], v[at + 3]) || !Same(v[at + 2], v[at + 4])) return false;
  if (!SameColour(v + at) || !SameColour(v + at + 3)) return false;
  const SDL_Vertex &a = v[at], &b = v[at + 1], &c = v[at + 2], &d = v[at + 5];
  auto near = [](float p, float q, float within) { return std::fabs(p - q) <= within; };
  constexpr float kPixels = 1e-3f, kTexture = 1e-6f;
  // The diagonals of a parallelogram share their middle, so a + c equals b + d: with a (0, 0), b
  // (10, 0), c (10, 5) and d (0, 5) both sums are (10, 5).
  return near(a.position.x + c.position.x, b.position.x + d.position.x, kPixels) &&
         near(a.position.y + c.position.y, b.position.y + d.position.y, kPixels) &&
         near(a.tex_coord.x + c.tex_coord.x, b.tex_coord.x + d.tex_coord.x, kTexture) &&
         near(a.tex_coord.y + c.tex_coord.y, b.tex_coord.y + d.tex_coord.y, kTexture);
}

// Calls `shape(corners, count, colour)` for each shape a copy or a batch of
// triangles draws: a copy's rectangle, or each triangle, the halves of each
// parallelogram joined into one four-cornered shape.
template <class Shape>
void ForEachShape(const DisplayList& list, const DrawCommand& c, Shape&& shape) {
  if (c.kind == DrawCommand::Kind::Copy) {
    const std::array<RasterVertex, 4> corners = CornersOf(c.dest);
    shape(corners.data(), 4, c.color);
    return;
  }
  const SDL_Vertex* v = list.VerticesOf(c);
  const uint32_t count = c.vertexCount;
  for (uint32_t i = 0; i + 3 <= count;) {
    if (HalvesOfParallelogram(v, i, count)) {
      // v[i + 5] is the only corner of the second half that the first lacks, and it goes last,
      // across from the second corner, where SoftRaster's Setup expects it.
      const RasterVertex corners[4] = {CornerOf(v[i]), CornerOf(v[i + 1]), CornerOf(v[i + 2]), CornerOf(v[i + 5])};
      shape(corners, 4, v[i].color);
      i += 6;
      continue;
    }
    const RasterVertex corners[3] = {CornerOf(v[i]), CornerOf(v[i + 1]), CornerOf(v[i + 2])};
    // One vertex stands for the shape's colour, as Drawable turns down batches with a triangle of
    // mixed colours.
    shape(corners, 3, v[i].color);
    i += 3;
  }
}

}  // namespace

bool CommandRaster::Drawable(const DisplayList& list, const DrawCommand& c) {
  switch (c.kind) {
    case DrawCommand::Kind::Clear: return true;
    case DrawCommand::Kind::Copy: return textures_.ImageOf(c.texture) != nullptr;
    case DrawCommand::Kind::Geometry: break;
  }
  const SDL_Vertex* v = list.VerticesOf(c);
  for (uint32_t i = 0; i < c.vertexCount; i += 3)
    if (!SameColour(v + i)) return false;
  return !c.texture || textures_.ImageOf(c.texture);
}

bool CommandRaster::Draw(const DisplayList& list, const DrawCommand& c, const SDL_PixelFormat* format,
                         const PixelTarget& target, const ClipBox& clip, const SoftCover* hidden) {
  // Refused before any pixel is touched, so the caller can hand the whole command to the renderer.
  if (!Drawable(list, c)) return false;
  if (c.kind == DrawCommand::Kind::Clear) {
    // Written over the whole clip without blending; `hidden` is not asked, as the hiding command
    // replaces those pixels later.
    SoftRaster::Fill(target, clip, SDL_MapRGBA(format, c.color.r, c.color.g, c.color.b, c.color.a));
    return true;
  }
  const PixelImage* image = c.texture ? textures_.ImageOf(c.texture) : nullptr;
  ForEachShape(list, c, [&](const RasterVertex* corners, int count, SDL_Color colour) {
    if (count == 4) SoftRaster::Parallelogram(target, clip, image, corners, TintOf(colour), hidden);
    else SoftRaster::Triangle(target, clip, image, corners, TintOf(colour), hidden);
  });
  return true;
}

float CommandRaster::HidingShare(const DisplayList& list, const DrawCommand& c) {
  if (c.kind == DrawCommand::Kind::Clear || !Drawable(list, c)) return 0;
  if (c.kind == DrawCommand::Kind::Copy && c.color.a != 255) return 0;
  if (c.kind == DrawCommand::Kind::Geometry) {
    const SDL_Vertex* v = list.VerticesOf(c);
    for (uint32_t i = 0; i < c.vertexCount; ++i)
      if (v[i].color.a != 255) return 0;
  }
  if (!c.texture) return 1;
  const PixelImage* image = textures_.ImageOf(c.texture);
  if (!image) return 0;
  const float share = textures_.OpaqueOf(c.texture, *image).solidShare;
  return share >= kWorthHiding ? share : 0;
}

void CommandRaster::CoverOpaque(SoftCover& cover, const DisplayList& list, const DrawCommand& c,
                                const PixelTarget& target, const ClipBox& clip) {
  const PixelImage* image = c.texture ? textures_.ImageOf(c.texture) : nullptr;
  const OpaqueMap* opaque = image ? &textures_.OpaqueOf(c.texture, *image) : nullptr;
  ForEachShape(list, c, [&](const RasterVertex* corners, int count, SDL_Color colour) {
    if (count == 4) SoftRaster::CoverOpaqueParallelogram(cover, target, clip, image, opaque, corners, TintOf(colour));
    else SoftRaster::CoverOpaque(cover, target, clip, image, opaque, corners, TintOf(colour));
  });
}

Tint CommandRaster::TintOf(SDL_Color color) const {
  const ChannelOrder& order = textures_.order();
  // Stretched so that full alpha is exactly 256, which the raster's shift by 8 leaves unchanged:
  // 255 becomes 256, 128 becomes 129, 127 stays 127.
  const uint32_t alpha = color.a + (color.a >> 7);  // 0..256
  // White at alpha 128 gives (255 * 129 + 127) / 255 = 129, equal to its alpha factor, as a
  // premultiplied white must be.
  auto times = [&](uint8_t channel) { return (uint32_t(channel) * alpha + 127) / 255; };
  Tint t;
  t.factor[order.red] = times(color.r);
  t.factor[order.green] = times(color.g);
  t.factor[order.blue] = times(color.b);
  // Alpha is the top byte in either channel order. CoverPolygon goes on only with a factor of 256
  // here, which takes a colour alpha of 255.
  t.factor[3] = alpha;
  return t;
}
