/*
 * Asks one TextCache for text images and judges it by their measurements, their texture handles
 * and size(). Get makes an image the first time and hands the same texture back for the same
 * arguments. Images leave in two ways: EndFrame frees those not asked for lately, and a fixed
 * limit holds however many texts a single frame asks for. FitSize is checked against Get at
 * neighbouring sizes, so its answer is held to the height actually rendered.
 */
#include "platform/render/TextCache.h"

#include "tests/support/Offscreen.h"
#include "tests/support/TestEngine.h"

namespace {

class TextCacheTest : public TestEngine {
 protected:
  Offscreen target_{64, 64};
  TextCache cache_{target_.renderer()};
};

TEST_F(TextCacheTest, TheSameTextIsRenderedOnce) {
  const TextImage* a = cache_.Get("Play", 24, FontFace::Bold, 0, LineAlign::Center);
  ASSERT_NE(a, nullptr);
  EXPECT_GT(a->width, 30);
  EXPECT_GT(a->height, 20);
  EXPECT_EQ(cache_.Get("Play", 24, FontFace::Bold, 0, LineAlign::Center)->texture, a->texture);
  EXPECT_EQ(cache_.size(), 1u);
}

// All four pointers are read after the last Get, so the test also relies on later insertions
// leaving earlier entries where they are.
TEST_F(TextCacheTest, SizeFaceAndWrappingMakeSeparateTexts) {
  const TextImage* base = cache_.Get("Daily reward", 20, FontFace::Regular, 0, LineAlign::Left);
  const TextImage* larger = cache_.Get("Daily reward", 40, FontFace::Regular, 0, LineAlign::Left);
  const TextImage* bold = cache_.Get("Daily reward", 20, FontFace::Bold, 0, LineAlign::Left);
  const TextImage* wrapped = cache_.Get("Daily reward", 20, FontFace::Regular, 70, LineAlign::Left);
  ASSERT_TRUE(base && larger && bold && wrapped);
  EXPECT_EQ(cache_.size(), 4u);
  EXPECT_GT(larger->width, base->width * 3 / 2);
  EXPECT_GT(bold->width, base->width);
  EXPECT_LE(wrapped->width, 70);
  EXPECT_GT(wrapped->height, base->height * 3 / 2) << "two lines";
}

TEST_F(TextCacheTest, LineBreaksMakeLines) {
  const TextImage* one = cache_.Get("A", 20, FontFace::Regular, 0, LineAlign::Left);
  const TextImage* two = cache_.Get("A\nB", 20, FontFace::Regular, 0, LineAlign::Left);
  ASSERT_TRUE(one && two);
  EXPECT_GT(two->height, one->height * 3 / 2);
}

TEST_F(TextCacheTest, EmptyTextDrawsNothing) {
  EXPECT_EQ(cache_.Get("", 20, FontFace::Regular, 0, LineAlign::Left), nullptr);
  EXPECT_EQ(cache_.Get("x", 0, FontFace::Regular, 0, LineAlign::Left), nullptr);
}

TEST_F(TextCacheTest, TextsNotDrawnForAWhileAreFreed) {
  cache_.Get("kept", 20, FontFace::Regular, 0, LineAlign::Left);
  cache_.Get("score 1", 20, FontFace::Regular, 0, LineAlign::Left);
  // "kept" is asked for before each EndFrame, "score 1" only before the first, so only the latter
  // grows old enough to go.
  for (uint64_t i = 0; i < TextCache::kKeepFrames + 2; ++i) {
    cache_.Get("kept", 20, FontFace::Regular, 0, LineAlign::Left);
    cache_.EndFrame();
  }
  EXPECT_EQ(cache_.size(), 1u);
}

TEST_F(TextCacheTest, ACounterChangingEveryFrameStaysWithinTheLimit) {
  // No EndFrame runs in this loop, so ageing cannot free anything: Get itself has to make room for
  // the last 40 texts.
  for (int i = 0; i < int(TextCache::kMaxTexts) + 40; ++i)
    ASSERT_NE(cache_.Get(std::to_string(i), 12, FontFace::Regular, 0, LineAlign::Left), nullptr);
  EXPECT_EQ(cache_.size(), TextCache::kMaxTexts);
}

}  // namespace

namespace {

class TextFitTest : public TextCacheTest {};

TEST_F(TextFitTest, BestFitIsTheLargestSizeThatFitsTheBox) {
  const int size = cache_.FitSize("Coins", FontFace::Bold, LineAlign::Center, 200, 40, 10, 100);
  // One size larger must overflow the 40 pixels, otherwise any size that fits would pass, not just
  // the largest.
  const TextImage* at = cache_.Get("Coins", size, FontFace::Bold, 200, LineAlign::Center);
  const TextImage* above = cache_.Get("Coins", size + 1, FontFace::Bold, 200, LineAlign::Center);
  ASSERT_TRUE(at && above);
  EXPECT_LE(at->height, 40);
  EXPECT_GT(above->height, 40);
  EXPECT_EQ(cache_.FitSize("Coins", FontFace::Bold, LineAlign::Center, 200, 40, 10, 100), size);
}

TEST_F(TextFitTest, ABoxTooSmallGetsTheSmallestSizeAndAHugeBoxTheLargest) {
  // Nothing from size 10 up fits a box 5 high; the lower bound comes back even so, rather than a
  // failure value.
  EXPECT_EQ(cache_.FitSize("A long sentence here", FontFace::Regular, LineAlign::Left, 20, 5, 10, 40), 10);
  EXPECT_EQ(cache_.FitSize("Hi", FontFace::Regular, LineAlign::Left, 2000, 2000, 10, 40), 40);
}

}  // namespace
