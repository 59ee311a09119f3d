/*
 * Checks which material a sprite renderer draws with, how scene JSON fills a renderer in, how a
 * tint reaches it, and how a trail gains and loses points. A renderer starts on a shared material
 * found by name; asking it for material() gives it a private copy, which it then draws with and
 * owns. The tests drive the engine by hand: they change objects, run frames through Frames(), then
 * look at the result.
 */
#include <nlohmann/json.hpp>

#include "platform/core/ColorTarget.h"
#include "platform/core/Inspect.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/TrailRenderer.h"
#include "tests/support/TestEngine.h"

namespace {

class RendererTest : public TestEngine {
 protected:
  // Sets the material through the shared slot, so the renderer has no private copy until a test
  // calls material() or SetMaterial().
  SpriteRenderer* MakeRenderer(const std::string& name, const std::string& materialName) {
    auto* r = MakeObject(name).AddComponent<SpriteRenderer>();
    r->SetSharedMaterial(Material::Shared(materialName));
    return r;
  }
};

TEST_F(RendererTest, PrivateCopyChangesOnlyItsRenderer) {
  SpriteRenderer* scrolled = MakeRenderer("A", "water");
  SpriteRenderer* other = MakeRenderer("B", "water");
  Material::Shared("water")->mainTextureScale = {0.5f, 0.5f};

  // This call makes the copy, so the scale set on the shared material just above is already in it.
  // The offset written next belongs to the copy alone.
  Material* own = scrolled->material();
  own->mainTextureOffset = {0.25f, 0.75f};

  EXPECT_EQ(scrolled->material(), own) << "the copy is made once";
  EXPECT_NE(own, scrolled->sharedMaterial());
  EXPECT_EQ(own->name, "water (Instance)");
  EXPECT_EQ(own->mainTextureScale, (Vec2{0.5f, 0.5f})) << "the copy starts with the shared values";
  EXPECT_EQ(scrolled->drawnMaterial(), own);
  EXPECT_EQ(scrolled->sharedMaterial()->mainTextureOffset, (Vec2{0, 0}));
  EXPECT_EQ(other->drawnMaterial(), Material::Shared("water").get());
  EXPECT_EQ(other->drawnMaterial()->mainTextureOffset, (Vec2{0, 0}));
}

TEST_F(RendererTest, PrivateCopyIsDestroyedWithItsRendererAndSharedOneLives) {
  SpriteRenderer* r = MakeRenderer("A", "water");
  // Handles turn false once their material is destroyed, so the outcome can be read after the
  // renderer that owned the copy is gone.
  Handle<Material> copy(r->material());
  Handle<Material> shared(r->sharedMaterial());
  ASSERT_TRUE(copy);

  engine().Destroy(r->gameObject());
  Frames(1);

  EXPECT_FALSE(copy);
  EXPECT_TRUE(shared);
  EXPECT_FALSE(Material::Shared("water")->IsDestroyed());
}

TEST_F(RendererTest, ReplacingMaterialsDestroysOnlyTheRenderersOwnCopy) {
  SpriteRenderer* r = MakeRenderer("A", "water");
  Handle<Material> first(r->material());

  // Handing over a fresh clone makes it the renderer's own and destroys the earlier copy at once:
  // no frame runs before the check.
  r->SetMaterial(r->sharedMaterial()->Clone());
  EXPECT_FALSE(first) << "the earlier copy goes when a new one is put on";
  Handle<Material> second(r->material());

  r->SetSharedMaterial(Material::Shared("lava"));
  EXPECT_FALSE(second);
  EXPECT_FALSE(r->hasPrivateMaterial());
  EXPECT_EQ(r->drawnMaterial()->name, "lava");

  // A shared material handed over as if private stays shared and alive.
  r->SetMaterial(Material::Shared("ice"));
  EXPECT_FALSE(r->hasPrivateMaterial());
  engine().Destroy(r->gameObject());
  Frames(1);
  EXPECT_FALSE(Material::Shared("ice")->IsDestroyed());
}

TEST_F(RendererTest, SceneDataSetsSpriteColourAndDefinesMaterials) {
  scene();
  nlohmann::json data = nlohmann::json::parse(R"({
    "name": "Coin",
    "components": [{"type": "SpriteRenderer", "sprite": "coin", "color": "#FF800080",
                    "flipX": true, "sortingOrder": 3,
                    "material": {"name": "glow", "texture": "coin", "scale": [0.5, 0.25]}}]
  })");
  GameObject* object = SceneLoader::InstantiateJson(data, nullptr, "test");
  ASSERT_NE(object, nullptr);
  auto* r = object->GetComponent<SpriteRenderer>();
  ASSERT_NE(r, nullptr);

  EXPECT_EQ(r->sprite, Sprite::Art("coin"));
  EXPECT_TRUE(r->flipX);
  EXPECT_FALSE(r->flipY);
  EXPECT_EQ(r->sortingOrder, 3);
  // A material object inside the component data defines a shared material under its name, so a
  // later lookup of "glow" finds the same one.
  EXPECT_EQ(r->sharedMaterial(), Material::Shared("glow").get());
  EXPECT_EQ(r->sharedMaterial()->mainTexture, Texture::Art("coin"));
  EXPECT_EQ(r->sharedMaterial()->mainTextureScale, (Vec2{0.5f, 0.25f}));
  // The hex colour is read as red, green, blue, alpha: FF, 80, 00, 80 become 255, 128, 0, 128.
  EXPECT_EQ(Inspect::Describe(*object), "Coin active=1 sprite=coin color=255,128,0,128");
}

TEST_F(RendererTest, BadSceneDataIsLoggedAndTheRestLoads) {
  scene();
  nlohmann::json data = nlohmann::json::parse(R"({
    "name": "Broken",
    "components": [{"type": "SpriteRenderer", "sprite": "no_such_art", "material": {"texture": "coin"},
                    "sortingOrder": 2}]
  })");
  GameObject* object = SceneLoader::InstantiateJson(data, nullptr, "test");
  ASSERT_NE(object, nullptr);
  auto* r = object->GetComponent<SpriteRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(Logged("no art named \"no_such_art\""));
  EXPECT_TRUE(Logged("SpriteRenderer.material: expected a material name"));
  // A bad field is logged and keeps its default, and the fields after it are still read, as
  // sortingOrder shows. With no sprite, the description leaves the sprite part out.
  EXPECT_EQ(r->sprite, nullptr);
  EXPECT_EQ(r->sharedMaterial()->name, "Default");
  EXPECT_EQ(r->sortingOrder, 2);
  EXPECT_EQ(Inspect::Describe(*object), "Broken active=1 color=255,255,255,255");
}

TEST_F(RendererTest, ColourAnimatorsReachTheSpriteRendererThroughColorTarget) {
  GameObject& object = MakeObject("Tinted");
  object.AddComponent<SpriteRenderer>();
  auto* target = object.GetComponent<ColorTarget>();
  ASSERT_NE(target, nullptr);
  target->SetColor({1, 0, 0, 0.5f});
  EXPECT_EQ(object.GetComponent<SpriteRenderer>()->color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(RendererTest, TrailKeepsRecentPositionsForItsTime) {
  GameObject& object = MakeObject("Comet");
  auto* trail = object.AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;

  // Thirty frames of 0.05 s last 1.5 s, three times the trail's time, so early points must have
  // expired. A step of 0.2 is over minVertexDistance, so distance never holds a point back.
  for (int i = 0; i < 30; ++i) {
    object.transform.localPosition.x = 0.2f * i;
    Frames(1, 0.05f);
  }
  ASSERT_FALSE(trail->points().empty());
  EXPECT_FLOAT_EQ(trail->points().back().position.x, 0.2f * 29);
  for (auto& p : trail->points()) EXPECT_LT(Time::time - p.born, 0.5);
  // Points younger than 0.5 s, born 0.05 s apart, have ages 0 to 0.45, which makes ten at most.
  EXPECT_LE(trail->points().size(), 10u);

  const size_t before = trail->points().size();
  object.transform.localPosition.x += 0.05f;  // closer than minVertexDistance: no new point
  // A frame of zero length lets no point grow older, so an unchanged count can only come from the
  // distance rule.
  Frames(1, 0.0f);
  EXPECT_EQ(trail->points().size(), before);

  Frames(20, 0.05f);  // standing still: the old points run out
  EXPECT_LE(trail->points().size(), 1u);
}

}  // namespace
