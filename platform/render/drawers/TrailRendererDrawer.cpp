// Trails: a strip through the remembered points, from startWidth at the
// object to endWidth at the oldest point, in the trail's colour; the
// material's texture (if any) runs along the strip.
#include "platform/core/GameObject.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/render/ComponentDrawer.h"
#include "platform/render/Quad.h"

namespace {

class TrailRendererDrawer : public DrawerFor<TrailRenderer> {
  DrawLayer layer() const override { return DrawLayer::World; }
  int Order(const TrailRenderer& r) const override { return r.sortingOrder; }

  void Paint(TrailRenderer& trail, DrawContext& ctx) override {
    std::vector<Vec2> path;
    std::vector<float> ages;
    for (const auto& p : trail.points()) path.push_back(p.position), ages.push_back(trail.AgeFraction(p));
    path.push_back(trail.gameObject()->WorldPosition().xy());  // the newest end follows the object
    // Age 0 gives the end at the object the full startWidth.
    ages.push_back(0);
    // With no remembered points there is only the object's position, and no segment to draw. This
    // also keeps the division by path.size() - 1 in AddSegment above zero.
    if (path.size() < 2) return;

    const Material* m = trail.drawnMaterial();
    // The fixed 256 keeps one size of art in use however wide the trail is on screen; a null
    // texture leaves the strip plain coloured.
    const DrawTexture* texture =
        m && m->mainTexture ? ctx.textures->Get(m->mainTexture, 256) : nullptr;
    const Color base = m ? trail.color * m->color : trail.color;
    GeometryBatch batch;
    for (size_t i = 0; i + 1 < path.size(); ++i) AddSegment(ctx, trail, path, ages, i, base, m, batch);
    batch.Flush(ctx, texture ? texture->texture : nullptr);
  }

  static void AddSegment(const DrawContext& ctx, const TrailRenderer& trail, const std::vector<Vec2>& path,
                         const std::vector<float>& ages, size_t i, Color base, const Material* m,
                         GeometryBatch& batch) {
    const Vec2 a = path[i], b = path[i + 1];
    const Vec2 d = b - a;
    const float len = d.Length();
    // Points that coincide, as when the object rests on its last one, have no direction, and
    // dividing by their length would spoil the normal.
    if (len < 1e-5f) return;
    const Vec2 normal{-d.y / len, d.x / len};
    // Half the width, as the strip extends to both sides of the path: from 0.4 to 0 at age 0.5
    // gives 0.1 each way.
    auto width = [&](float age) { return Lerp(trail.startWidth, trail.endWidth, age) / 2; };
    const Vec2 na = normal * width(ages[i]), nb = normal * width(ages[i + 1]);
    Quad q{{ctx.world.ToScreen(a - na), ctx.world.ToScreen(b - nb), ctx.world.ToScreen(b + nb),
            ctx.world.ToScreen(a + na)}};
    // The texture is spread by point index, not distance: with five points, segment 1 covers 0.25
    // to 0.5 however long it is.
    const float s0 = float(i) / float(path.size() - 1), s1 = float(i + 1) / float(path.size() - 1);
    UvRect uv{s0, 0, s1, 1};
    if (m) {
      // With scale 2 and offset 0.5 that span becomes 1 to 1.5.
      uv = {s0 * m->mainTextureScale.x + m->mainTextureOffset.x, m->mainTextureOffset.y,
            s1 * m->mainTextureScale.x + m->mainTextureOffset.x, m->mainTextureScale.y + m->mainTextureOffset.y};
    }
    batch.AddQuad(ctx, q, ToSdlColor(base), uv);
  }
};

}  // namespace

SPINNER_DRAWER(TrailRendererDrawer)
