// The world's drawers through the real renderer: sprites with their
// transform, mirroring, colour and material tiling; particles; trails.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/Screen.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/world/Camera.h"
#include "tests/support/Offscreen.h"
#include "tests/support/TestEngine.h"

namespace {

const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

// 32x32 pixels at 32 pixels a unit: one world unit, red on the left, blue on the right.
SpriteRef HalfAndHalf() {
  // Four bytes a pixel, row by row, 4096 in all; columns 0 to 15 are red and 16 to 31 blue, both
  // opaque.
  std::vector<uint8_t> px;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) px.insert(px.end(), {uint8_t(x < 16 ? 255 : 0), 0, uint8_t(x < 16 ? 0 : 255), 255});
  auto t = Texture::FromPixels("halves", 32, 32, std::move(px));
  return Sprite::Create(t, Rect{0, 0, 32, 32}, {0.5f, 0.5f}, 32);
}

class WorldDrawersTest : public TestEngine {
 protected:
  void SetUp() override {
    TestEngine::SetUp();
    Screen::width = Screen::height = 100;
    // With 100 pixels showing ten units, the world's origin lands on pixel (50, 50), and the
    // sample points below are worked out from there.
    MakeObject("Main Camera").AddComponent<Camera>();  // 10 pixels a unit
  }
  void Draw() { renderer_.Draw(Color{0, 0, 0, 1}); }

  // Inside the fixture this name hides the type Sprite, but Sprite::Create still compiles because
  // lookup before :: ignores functions.
  SpriteRenderer& Sprite(const std::string& name, float scale = 4) {
    GameObject& o = MakeObject(name);
    o.transform.localScale = {scale, scale, 1};
    auto* r = o.AddComponent<SpriteRenderer>();
    r->sprite = HalfAndHalf();
    return *r;
  }
  // Across the middle row of a 4-unit sprite, one sample in each quarter.
  std::vector<Rgba> Across() const {
    // The sprite covers x from 30 to 70, so these are the middles of its four quarters, away from
    // the edges between colours.
    return {target_.At(35, 50), target_.At(45, 50), target_.At(55, 50), target_.At(65, 50)};
  }

  Offscreen target_{100, 100};
  SceneRenderer renderer_{target_.renderer()};
};

TEST_F(WorldDrawersTest, ASpriteIsDrawnAtItsSizeAndPlace) {
  Sprite("S");
  Draw();
  EXPECT_EQ(Across(), (std::vector<Rgba>{kRed, kRed, kBlue, kBlue}));
  EXPECT_EQ(target_.At(50, 75), kBlack) << "4 units high: 40 pixels, up to 70";
  EXPECT_EQ(target_.At(35, 68), kRed);
}

TEST_F(WorldDrawersTest, MirroringTurningAndTilingMoveThePicture) {
  struct Case {
    const char* what;
    std::function<void(SpriteRenderer&)> change;
    std::vector<Rgba> across;
  };
  const Rgba R = kRed, B = kBlue;
  // The samples lie at 1/8, 3/8, 5/8 and 7/8 of the picture's width. An offset of 0.5 moves them
  // to 5/8, 7/8, 1/8 and 3/8, giving blue, blue, red, red; a scale of 2 makes them 1/4, 3/4, 1/4
  // and 3/4, so the colours alternate.
  const Case cases[] = {
      {"flipX", [](SpriteRenderer& r) { r.flipX = true; }, {B, B, R, R}},
      {"half turn", [](SpriteRenderer& r) { r.gameObject()->transform.localEulerAngles.z = 180; }, {B, B, R, R}},
      {"negative scale", [](SpriteRenderer& r) { r.gameObject()->transform.localScale.x = -4; }, {B, B, R, R}},
      {"offset by half", [](SpriteRenderer& r) { r.material()->mainTextureOffset = {0.5f, 0}; }, {B, B, R, R}},
      {"tiled twice", [](SpriteRenderer& r) { r.material()->mainTextureScale = {2, 1}; }, {R, B, R, B}},
      {"flipY only", [](SpriteRenderer& r) { r.flipY = true; }, {R, R, B, B}},
  };
  for (const Case& c : cases) {
    SpriteRenderer& r = Sprite(c.what);
    c.change(r);
    Draw();
    EXPECT_EQ(Across(), c.across) << c.what;
    // All the cases share one place on screen, so the old sprite has to be gone before the next is
    // drawn.
    Destroy(r.gameObject());
    Frames(1);
  }
}

TEST_F(WorldDrawersTest, ColourOfRendererAndMaterialTintTheSprite) {
  SpriteRenderer& r = Sprite("S");
  r.color = {1, 1, 1, 0.5f};
  r.material()->color = {0.5f, 1, 1, 1};
  Draw();
  // The red half is scaled by the material's 0.5, then blended at the renderer's alpha of 0.5 over
  // black: 255 * 0.5 * 0.5 is about 64.
  EXPECT_TRUE(Near(target_.At(40, 50), Rgba{64, 0, 0, 255})) << target_.At(40, 50);
}

TEST_F(WorldDrawersTest, HigherSortingOrderIsInFrontAndDisabledRenderersVanish) {
  SpriteRenderer& front = Sprite("Front");
  // Front is made before Back, so sortingOrder has to decide, not the order of creation; the flip
  // shows which of the two is on top.
  front.sortingOrder = 2;
  front.flipX = true;
  Sprite("Back");
  Draw();
  EXPECT_EQ(Across(), (std::vector<Rgba>{kBlue, kBlue, kRed, kRed}));
  front.SetEnabled(false);
  Draw();
  EXPECT_EQ(Across(), (std::vector<Rgba>{kRed, kRed, kBlue, kBlue}));
}

TEST_F(WorldDrawersTest, ParticlesAreDrawnWhereTheyLive) {
  GameObject& o = MakeObject("Sparks");
  o.transform.localPosition = {2, 0, 0};
  auto* ps = o.AddComponent<ParticleSystem>();
  // With no automatic play and no emission, Emit(1) is the only source of particles; zero speed
  // and a long life keep that one at the object.
  ps->playOnAwake = false;
  ps->emissionRate = 0;
  ps->startSpeed = 0;
  ps->startSize = 2;
  ps->startLifetime = 10;
  ps->startColor = {0, 1, 0, 1};
  Frames(1);
  ps->Emit(1);
  Draw();
  // Two units right of the centre is pixel 70, and a size of 2 covers 60 to 80, so the middle of
  // the screen stays empty.
  EXPECT_EQ(target_.At(50, 50), kBlack);
  EXPECT_TRUE(Near(target_.At(70, 50), Rgba{0, 255, 0, 255})) << "a soft dot, solid in its middle";
}

// A turning picture motion-blurred: its smeared copy over it with the blur as
// opacity, nothing of it at 0, and the picture still whole under it.
TEST_F(WorldDrawersTest, ABlurredSpriteShowsItsSmearedCopyAsFarAsItIsBlurred) {
  // An art file, 100 pixels square: a white arm from the centre to the right.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("spinner-blur-" + std::to_string(::getpid()) + ".svg");
  // Drawn at 0.8 of its size, the arm covers x from 50 to 90 and y from 46 to 54, so (70, 50) is
  // on it and (76, 65) beside it.
  std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                         R"(<rect x="50" y="45" width="50" height="10" fill="#ffffff"/></svg>)";
  auto art = std::make_shared<Texture>();
  art->name = "arm", art->file = file.string(), art->width = art->height = 100;
  GameObject& o = MakeObject("Arm");
  auto* r = o.AddComponent<SpriteRenderer>();
  r->sprite = Sprite::Create(art, Rect{0, 0, 100, 100}, {0.5f, 0.5f}, 12.5f);  // 8 units: 80 pixels
  auto grey = [&] { return int(target_.At(76, 65).g); };  // 30 pixels out, 30 degrees round: beside the arm
  const Rgba onTheArm{255, 255, 255, 255};

  // Float keys are fine here because 0, 0.5 and 1 are exact, so the lookups below find the entries
  // the loop stored.
  std::map<float, int> seen;
  for (float blur : {0.f, 0.5f, 1.f}) {
    r->spinBlur = blur;
    Draw();
    seen[blur] = grey();
    EXPECT_TRUE(Near(target_.At(70, 50), onTheArm)) << "the arm shows at blur " << blur << ": " << target_.At(70, 50);
    EXPECT_EQ(target_.At(50, 20), kBlack) << "nothing past the arm's reach at blur " << blur;
  }
  std::filesystem::remove(file);
  EXPECT_EQ(seen[0], 0) << "sharp: nothing beside the arm";
  EXPECT_GT(seen[1], 24) << "wholly blurred: the arm's smear shows beside it";
  // The smear's opacity is the blur itself and the background is black, so half the blur must give
  // half the brightness; the margin of 4 covers rounding.
  EXPECT_NEAR(seen[0.5f], seen[1] / 2.0, 4) << "half blurred: half as strong";
}

TEST_F(WorldDrawersTest, ATrailIsAStripFromItsOldestPointToTheObject) {
  GameObject& o = MakeObject("Comet");
  auto* trail = o.AddComponent<TrailRenderer>();
  trail->startWidth = trail->endWidth = 1;
  trail->color = {1, 0, 0, 1};
  // Long enough that no point expires during the test, while the tiny minimum distance lets each
  // one-unit step add a point.
  trail->time = 100;
  trail->minVertexDistance = 0.01f;
  Frames(1);
  // A frame follows each move, so the trail sees every position from 0 to -4, which is pixels 50
  // down to 10.
  for (float x = 0; x <= 4; x += 1) {
    o.transform.localPosition = {-x, 0, 0};
    Frames(1);
  }
  Draw();
  EXPECT_EQ(target_.At(30, 50), kRed) << "2 units left, on the path";
  // One unit wide means 5 pixels to either side of y = 50, so 60 is outside; x = 70 lies on the
  // side the object never visited.
  EXPECT_EQ(target_.At(30, 60), kBlack) << "one unit wide";
  EXPECT_EQ(target_.At(70, 50), kBlack);
}

}  // namespace
