// Repeated sprites: the art is rasterised for one repeat, not for the whole
// quad it is spread over, and a scrolling repeat moves by whole screen
// pixels, so that it redraws only when it has moved one.
#include "platform/render/SpritePainter.h"

#include <filesystem>
#include <fstream>

#include "tests/support/Offscreen.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

class SpritePainterTest : public TestEngine {
 protected:
  void SetUp() override {
    TestEngine::SetUp();
    dir_ = fs::temp_directory_path() / ("spinner-spritepaint-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    const fs::path file = dir_ / "star.svg";
    std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                           R"(<circle cx="32" cy="32" r="30" fill="#ffffff"/></svg>)";
    auto texture = std::make_shared<Texture>();
    texture->name = "star", texture->file = file.string(), texture->width = 64, texture->height = 64;
    sprite_ = Sprite::Create(texture, Rect{0, 0, 64, 64}, {0.5f, 0.5f}, 100);
    ctx_.renderer = target_.renderer(), ctx_.textures = &cache_, ctx_.screenWidth = ctx_.screenHeight = 64;
  }
  void TearDown() override {
    fs::remove_all(dir_);
    TestEngine::TearDown();
  }

  fs::path dir_;
  Offscreen target_{64, 64};
  TextureCache cache_{target_.renderer()};
  DrawContext ctx_;
  SpriteRef sprite_;
};

TEST_F(SpritePainterTest, ARepeatedSpriteIsRasterisedForOneRepeat) {
  const Quad quad = Quad::FromRect({0, 0, 1000, 600});
  const std::pair<Vec2, int> cases[] = {
      {{1, 1}, 1024},    // drawn once over the whole quad
      {{10, 10}, 128},   // a tenth of it: 100 pixels, in the 128 bucket
      {{-10, 5}, 128},   // mirrored repeats are as large; the longer one counts
      {{0.5f, 0.5f}, 2048},  // half the picture spread over the quad: twice as large
  };
  for (auto [repeats, side] : cases) {
    const DrawTexture* t = SpriteTexture(ctx_, *sprite_, quad, repeats);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, side) << repeats.x << " x " << repeats.y << " repeats";
  }
}

TEST_F(SpritePainterTest, AScrollingRepeatMovesByWholeScreenPixels) {
  // 10 repeats across 1000 pixels: 100 a repeat, so a pixel is 0.01 of the
  // offset; up the 500, 50 a repeat and 0.02 a pixel.
  const Quad quad = Quad::FromRect({0, 0, 1000, 500});
  struct Case {
    Vec2 scale, offset, snapped;
  };
  const Case cases[] = {
      {{10, 10}, {0.0132f, 0.0249f}, {0.01f, 0.02f}},
      {{10, 10}, {0.0151f, -0.0151f}, {0.02f, -0.02f}},
      {{10, 2}, {0.013f, 0.013f}, {0.01f, 0.012f}},  // 2 up the 500 pixels: 250 a repeat, 0.004 a pixel
      {{0.25f, 0.5f}, {0.0132f, 0.5f}, {0.0132f, 0.5f}},  // a frame picked from a sheet stays where it is
  };
  for (const Case& c : cases) {
    const TextureTransform snapped = SnapScrollToPixels(*sprite_, quad, {c.offset, c.scale});
    EXPECT_NEAR(snapped.offset.x, c.snapped.x, 1e-5f) << c.offset.x << " at scale " << c.scale.x;
    EXPECT_NEAR(snapped.offset.y, c.snapped.y, 1e-5f) << c.offset.y << " at scale " << c.scale.y;
    EXPECT_EQ(snapped.scale.x, c.scale.x);
  }
}

}  // namespace
