#include "platform/render/Quad.h"

#include <gtest/gtest.h>

#include "tests/support/Offscreen.h"

namespace {

const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// A 16x4 texture: red on the left half, blue on the right; sampled by
// nearest pixel. (The software renderer samples textures only a texel or two
// wide unreliably, so the halves are several texels wide.)
class QuadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    texture_ = SDL_CreateTexture(target_.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 16, 4);
    std::vector<uint8_t> px;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 16; ++x) px.insert(px.end(), {uint8_t(x < 8 ? 255 : 0), 0, uint8_t(x < 8 ? 0 : 255), 255});
    SDL_UpdateTexture(texture_, nullptr, px.data(), 16 * 4);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    ctx_.renderer = target_.renderer();
    ctx_.screenWidth = ctx_.screenHeight = 40;
    target_.Clear({0, 0, 0, 255});
  }
  void TearDown() override {
    SDL_DestroyTexture(texture_);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  }
  // The colours along the middle row, one sample in the middle of each 5-pixel cell.
  std::vector<Rgba> Row() const {
    std::vector<Rgba> out;
    for (int x = 2; x < 40; x += 5) out.push_back(target_.At(x, 20));
    return out;
  }

  Offscreen target_{40, 40};
  SDL_Texture* texture_ = nullptr;
  DrawContext ctx_;
  const Quad whole_ = Quad::FromRect({0, 0, 40, 40});
};

TEST_F(QuadTest, TheWholeTextureStretchesOverTheQuad) {
  DrawTexturedQuad(ctx_, texture_, whole_, {}, Color{});
  EXPECT_EQ(target_.At(5, 20), kRed);
  EXPECT_EQ(target_.At(35, 20), kBlue);
}

TEST_F(QuadTest, SwappedBoundsMirrorThePicture) {
  DrawTexturedQuad(ctx_, texture_, whole_, UvRect{1, 0, 0, 1}, Color{});
  EXPECT_EQ(target_.At(5, 20), kBlue);
  EXPECT_EQ(target_.At(35, 20), kRed);
}

TEST_F(QuadTest, TilingRepeatsTheTextureAcrossTheQuad) {
  struct Case {
    UvRect uv;
    std::vector<Rgba> row;  // eight 5-pixel cells
  };
  const Rgba R = kRed, B = kBlue;
  const Case cases[] = {
      {{0, 0, 2, 1}, {R, R, B, B, R, R, B, B}},         // scale 2
      {{0.5f, 0, 2.5f, 1}, {B, B, R, R, B, B, R, R}},   // scale 2, offset half a picture
      {{-1, 0, 1, 1}, {R, R, B, B, R, R, B, B}},        // a negative offset wraps too
      {{2, 0, 0, 1}, {B, B, R, R, B, B, R, R}},         // mirrored tiling
  };
  for (const Case& c : cases) {
    target_.Clear({0, 0, 0, 255});
    DrawTiledQuad(ctx_, texture_, whole_, c.uv, Color{});
    EXPECT_EQ(Row(), c.row) << "u " << c.uv.u0 << ".." << c.uv.u1;
  }
}

TEST_F(QuadTest, ATurnedQuadTurnsAboutItsPivot) {
  // 40 wide, 10 high around the centre, turned a quarter: now 10 wide, 40 high.
  FillQuad(ctx_, Quad::Around({20, 20}, {40, 10}, {0.5f, 0.5f}, 90), Color{1, 0, 0, 1});
  EXPECT_EQ(target_.At(20, 3), kRed);
  EXPECT_EQ(target_.At(20, 36), kRed);
  EXPECT_EQ(target_.At(3, 20), (Rgba{0, 0, 0, 255}));
}

TEST_F(QuadTest, ColourTintsAndFadesTheTexture) {
  DrawTexturedQuad(ctx_, texture_, whole_, {}, Color{0.5f, 1, 1, 0.5f});
  EXPECT_TRUE(Near(target_.At(5, 20), Rgba{64, 0, 0, 255})) << target_.At(5, 20);
}

}  // namespace
