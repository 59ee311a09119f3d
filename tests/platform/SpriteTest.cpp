/*
 * Checks that art sprites are found by name, shared between lookups, and null with a logged
 * warning when missing.
 */
#include "platform/graphics/Sprite.h"

#include "tests/support/TestEngine.h"

namespace {

class SpriteTest : public TestEngine {};

TEST_F(SpriteTest, ArtSpriteTakesItsSizeFromTheFileAndIsShared) {
  SpriteRef coin = Sprite::Art("coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->texture->width, 128);
  // 128 pixels at 100 pixels per unit make 1.28.
  EXPECT_FLOAT_EQ(coin->WorldSize().x, 1.28f);
  EXPECT_EQ(Sprite::Art("coin"), coin);
}

TEST_F(SpriteTest, MissingArtIsNullWithAWarning) {
  EXPECT_EQ(Sprite::Art("no_such_picture"), nullptr);
  EXPECT_TRUE(Logged("no_such_picture"));
}

}  // namespace
