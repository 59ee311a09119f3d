/*
 * Checks the easing curves as plain functions of time, then the reading of curve and loop names
 * from text and from scene data. The family test takes the curves three at a time by their enum
 * numbers, so it depends on the order in, out, in-out within each family, with number 0 standing
 * outside the families. No engine or scene is needed here.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenCodec.h"

namespace {
class EaseFamilyTest : public ::testing::TestWithParam<int> {};

// Every curve starts at 0 and ends at 1; an "in" curve starts slower than
// linear and its "out" twin is its mirror image; "in-out" curves pass the middle at 0.5.
TEST_P(EaseFamilyTest, StartsAtZeroEndsAtOneAndMirrors) {
  const int family = GetParam();
  // Family 0 is numbers 1, 2 and 3, family 1 is 4, 5 and 6; a curve inserted out of step would
  // shift all the later families.
  const Ease in = Ease(1 + family * 3), out = Ease(2 + family * 3), inOut = Ease(3 + family * 3);
  for (Ease e : {in, out, inOut}) {
    SCOPED_TRACE(EaseName(e));
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5);
  }
  SCOPED_TRACE(EaseName(in));
  EXPECT_LT(Evaluate(in, 0.25f), 0.25f);
  EXPECT_GT(Evaluate(out, 0.25f), 0.25f);
  EXPECT_NEAR(Evaluate(inOut, 0.5f), 0.5f, 1e-5);
  for (float t : {0.1f, 0.3f, 0.6f, 0.9f}) {
    // If the in curve were t squared, its twin at 0.25 would have to be 1 - 0.75 * 0.75 = 0.4375.
    EXPECT_NEAR(Evaluate(out, t), 1 - Evaluate(in, 1 - t), 1e-4);
    EXPECT_NEAR(Evaluate(inOut, t), 1 - Evaluate(inOut, 1 - t), 1e-4);
  }
}

// The range leaves out number 0, and substr(2) drops the leading "In" so that the test carries the
// bare family name.
INSTANTIATE_TEST_SUITE_P(Families, EaseFamilyTest, ::testing::Range(0, (kEaseCount - 1) / 3),
                         [](const auto& info) { return EaseName(Ease(1 + info.param * 3)).substr(2); });

TEST(Ease, LinearAndClampedInput) {
  EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, -2), 0);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InBack, 7), 1);
  // Below the middle the curve is 4t³, which gives 0.0625 here.
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.25f), 4 * 0.25f * 0.25f * 0.25f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0);       // pulls back first
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.2f), 1);   // overshoots
}

TEST(Ease, NamesReadInEitherSpelling) {
  for (int i = 0; i < kEaseCount; ++i) {
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(ParseEase(EaseName(Ease(i)), parsed)) << EaseName(Ease(i));
    EXPECT_EQ(parsed, Ease(i));
  }
  // Starts from a value that differs from the expected one, so a parse that reports success
  // without writing its result fails.
  Ease e = Ease::Linear;
  EXPECT_TRUE(ParseEase("easeOutBounce", e));
  EXPECT_EQ(e, Ease::OutBounce);
  EXPECT_TRUE(ParseEase("INOUTSINE", e));
  EXPECT_EQ(e, Ease::InOutSine);
  EXPECT_FALSE(ParseEase("wobbly", e));
  EXPECT_FALSE(ParseEase("", e));
}
}  // namespace

namespace {
TEST(TweenCodec, SceneDataNamesEasingAndLoopModes) {
  LoadContext ctx;
  std::string err;
  Ease ease = Ease::Linear;
  EXPECT_TRUE(SettingCodec<Ease>::Read("easeInOutBack", ease, ctx, err));
  EXPECT_EQ(ease, Ease::InOutBack);
  // A number is refused even though it could be cast to a curve, and the error has to say what was
  // expected.
  EXPECT_FALSE(SettingCodec<Ease>::Read(3, ease, ctx, err));
  EXPECT_NE(err.find("easing curve"), std::string::npos);

  LoopType loop = LoopType::None;
  // "loop" and "restart" are two spellings of the same mode.
  for (auto [text, want] : {std::pair{"none", LoopType::None}, {"loop", LoopType::Restart}, {"restart", LoopType::Restart},
                            {"pingPong", LoopType::PingPong}, {"yoyo", LoopType::Yoyo}}) {
    EXPECT_TRUE(SettingCodec<LoopType>::Read(text, loop, ctx, err)) << text;
    EXPECT_EQ(loop, want) << text;
  }
  EXPECT_FALSE(SettingCodec<LoopType>::Read("sometimes", loop, ctx, err));
}
}  // namespace
