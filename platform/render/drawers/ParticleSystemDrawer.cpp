// Particle effects: every living particle as a small square of its sprite
// (or a soft dot), sized, turned and coloured as the simulation left it, all
// of one effect in a single batch.
#include "platform/graphics/DefaultParticleTexture.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/render/ComponentDrawer.h"
#include "platform/render/SpritePainter.h"

namespace {

class ParticleSystemDrawer : public DrawerFor<ParticleSystem> {
  DrawLayer layer() const override { return DrawLayer::World; }
  int Order(const ParticleSystem& system) const override { return system.sortingOrder; }

  void Paint(ParticleSystem& system, DrawContext& ctx) override {
    const auto& particles = system.particles();
    if (particles.empty()) return;
    const DrawTexture* texture = nullptr;
    UvRect uv;
    const float largest = LargestOnScreen(particles, ctx);
    if (system.sprite && system.sprite->texture) {
      Quad probe = Quad::FromRect({0, 0, largest, largest});
      texture = SpriteTexture(ctx, *system.sprite, probe);
      uv = SpriteUv(*system.sprite, {});
    }
    if (!texture) texture = ctx.textures->Get(DefaultParticleTexture(), largest);
    if (!texture) return;
    GeometryBatch batch;
    for (const auto& p : particles) {
      const Quad world = Quad::Around(p.position, {p.size, p.size}, {0.5f, 0.5f}, p.rotation);
      Quad screen;
      for (int i = 0; i < 4; ++i) screen.corner[i] = ctx.world.ToScreen(world.corner[i]);
      batch.AddQuad(ctx, screen, ToSdlColor(p.color), uv);
    }
    batch.Flush(ctx, texture->texture);
  }

  static float LargestOnScreen(const std::vector<ParticleSystem::Particle>& particles, const DrawContext& ctx) {
    float size = 0;
    for (const auto& p : particles) size = std::max(size, p.size);
    return size * ctx.world.PixelsPerUnit();
  }
};

}  // namespace

SPINNER_DRAWER(ParticleSystemDrawer)
