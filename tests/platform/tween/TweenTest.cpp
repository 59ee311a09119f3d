/*
 * Runs tweens on real objects through the engine's frames and compares the object's transform or
 * colour with the value worked out for that moment. A tween is started through a static call that
 * returns a handle, the handle's setters shape it, and the frames that follow move it along. Most
 * checks therefore come after a run of simulated time, while those on From and Kill look before
 * the next frame. The count of active tweens shows whether finished, killed or orphaned ones have
 * left the system.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "tests/platform/anim/Swatch.h"
#include "tests/support/TestEngine.h"

namespace {
constexpr float kFrame = 1.0f / 60;

class TweenTest : public TestEngine {
 protected:
  // Counts the tweens of the whole system, not those of one object, so a test expecting 0 also
  // notices strays.
  size_t Active() { return Engine::Get().GetSystem<TweenSystem>()->activeCount(); }
};

struct LoopCase {
  LoopType type;
  Ease ease;
  // x at 0.5 s steps from the start: delay end, mid pass 1, end pass 1, mid pass 2, end.
  float x[5];
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// The tween moves x from 0 to 10 in one second per pass after half a second of delay, so the five
// samples fall at 0.5, 1, 1.5, 2 and 2.5 s.
TEST_P(TweenLoopTest, DelayThenTwoPassesReachTheirTargetsOnTime) {
  GameObject& o = MakeObject("Mover");
  int completed = 0;
  TweenHandle t = Tween::MoveLocal(o, {10, 0, 0}, 1)
                      .SetDelay(0.5f)
                      .SetEase(GetParam().ease)
                      .SetLoops(2, GetParam().type)
                      .OnComplete([&] { ++completed; });
  for (int step = 0; step < 5; ++step) {
    // The last step runs one frame longer, so that rounding in the summed frame times can't leave
    // the tween just short of its end.
    RunFor(step == 4 ? 0.5f + kFrame : 0.5f, kFrame);
    SCOPED_TRACE("at " + std::to_string(Time::unscaledTime));
    // One frame of a linear pass moves x by about 0.17, so this tolerance catches a tween that is
    // a single frame early or late.
    EXPECT_NEAR(o.transform.localPosition.x, GetParam().x[step], 0.02f);
  }
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  // Another second shows that a finished tween neither completes again nor moves its object.
  RunFor(1, kFrame);
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(o.transform.localPosition.x, GetParam().x[4], 1e-4);
}

// OutQuad gives 0.75 at half time. PingPong runs the same curve backwards, so the middle of its
// second pass is again 7.5; Yoyo eases afresh on the way back and has already covered 7.5 of the
// 10, leaving 2.5. None stays at its target although two loops were asked for.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{LoopType::PingPong, Ease::Linear, {0, 5, 10, 5, 0}},
                      LoopCase{LoopType::PingPong, Ease::OutQuad, {0, 7.5f, 10, 7.5f, 0}},
                      LoopCase{LoopType::Yoyo, Ease::OutQuad, {0, 7.5f, 10, 2.5f, 0}},
                      LoopCase{LoopType::None, Ease::Linear, {0, 5, 10, 10, 10}}));

TEST_F(TweenTest, EndlessLoopKeepsGoingUntilItsObjectIsDestroyed) {
  GameObject& o = MakeObject("Star");
  int completed = 0;
  // A loop type without a count repeats without end, so OnComplete must not run, not even when the
  // object goes.
  Tween::Rotate(o, {0, 0, 360}, 2).SetLoops(LoopType::Restart).OnComplete([&] { ++completed; });
  RunFor(1.5f, kFrame);
  // 1.5 s of a 2 s pass is three quarters of 360 degrees, as no easing was set and the default is
  // linear.
  EXPECT_NEAR(o.transform.localEulerAngles.z, 270, 1);
  RunFor(7.5f, kFrame);  // four and a half passes: each starts again from 0
  EXPECT_NEAR(o.transform.localEulerAngles.z, 180, 1);
  EXPECT_EQ(Active(), 1u);
  Destroy(&o);
  Frames(3);
  EXPECT_EQ(Active(), 0u);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, TweenOnADestroyedObjectIsDroppedWithoutCompleting) {
  GameObject& parent = MakeObject("Dialog");
  GameObject& child = MakeObject("Body", &parent);
  int completed = 0;
  // The tween sits on the child while the parent is destroyed, so it has to notice that its object
  // went down with the hierarchy.
  TweenHandle t = Tween::Scale(child, {0, 0, 1}, 0.5f).OnComplete([&] { ++completed; });
  Frames(5);
  Destroy(&parent);
  t.SetDelay(1).SetEase(Ease::InBack).From();  // a handle on a dead tween does nothing
  Frames(60);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Active(), 0u);
}

TEST_F(TweenTest, TweensOfAnUnloadedSceneAreDropped) {
  GameObject& o = MakeObject("Thing");
  // Five seconds is long enough that the count can't fall to 0 by the tween simply finishing.
  Tween::MoveLocal(o, {1, 1, 1}, 5);
  Engine::Shutdown();
  Frames(3);
  EXPECT_EQ(Active(), 0u);
}

TEST_F(TweenTest, FromJumpsToTheTargetAndReturns) {
  GameObject& o = MakeObject("Panel");
  o.transform.localScale = {1, 1, 1};
  Tween::Scale(o, {0, 0, 1}, 1).SetDelay(0.5f).From();
  // No frame has run yet: From itself writes the target to the object, which avoids a flash of the
  // old scale.
  EXPECT_FLOAT_EQ(o.transform.localScale.x, 0);
  RunFor(0.5f, kFrame);
  EXPECT_NEAR(o.transform.localScale.x, 0, 0.02f);  // holds the target through the delay
  RunFor(0.5f, kFrame);
  // One second in, the delay is over and half of the pass back from 0 to 1 is done.
  EXPECT_NEAR(o.transform.localScale.x, 0.5f, 0.02f);
  RunFor(0.6f, kFrame);
  EXPECT_FLOAT_EQ(o.transform.localScale.x, 1);
}

TEST_F(TweenTest, ToTweenReadsItsStartWhenTheDelayEnds) {
  GameObject& o = MakeObject("Coin");
  Tween::MoveLocal(o, {10, 0, 0}, 1).SetDelay(0.5f);
  RunFor(0.25f, kFrame);
  o.transform.localPosition.x = 4;  // moved by the game before the tween begins
  RunFor(0.75f, kFrame);
  // The delay ended at 0.5 s with x at 4, and half a pass later x is 4 + (10 - 4) / 2 = 7. A start
  // read when the tween was made would give 5.
  EXPECT_NEAR(o.transform.localPosition.x, 7, 0.05f);
}

TEST_F(TweenTest, WorldMoveUnderAMovedParent) {
  GameObject& parent = MakeObject("Holder");
  parent.transform.localPosition = {100, 0, 0};
  GameObject& child = MakeObject("Icon", &parent);
  // The target is in world space: with the parent at x = 100, the child's local x has to end at
  // 110 - 100 = 10.
  Tween::Move(child, {110, 20, 0}, 1);
  RunFor(1.1f, kFrame);
  EXPECT_NEAR(child.WorldPosition().x, 110, 1e-3);
  EXPECT_NEAR(child.transform.localPosition.x, 10, 1e-3);
  EXPECT_NEAR(child.transform.localPosition.y, 20, 1e-3);
}

TEST_F(TweenTest, GameTimeTweenWaitsOutThePauseAndUnscaledOneDoesNot) {
  GameObject& game = MakeObject("Game");
  GameObject& menu = MakeObject("Menu");
  // With a scale of 0 game time stands still while unscaled time goes on, so the same half second
  // moves only the second object.
  Time::timeScale = 0;
  Tween::MoveLocal(game, {1, 0, 0}, 1);
  Tween::MoveLocal(menu, {1, 0, 0}, 1).SetUnscaledTime();
  RunFor(0.5f, kFrame);
  EXPECT_FLOAT_EQ(game.transform.localPosition.x, 0);
  EXPECT_NEAR(menu.transform.localPosition.x, 0.5f, 0.02f);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
  GameObject& a = MakeObject("A");
  GameObject& b = MakeObject("B");
  int completed = 0;
  TweenHandle ta = Tween::MoveLocal(a, {10, 0, 0}, 1).OnComplete([&] { ++completed; });
  TweenHandle tb = Tween::MoveLocal(b, {10, 0, 0}, 1).OnComplete([&] { ++completed; });
  RunFor(0.5f, kFrame);
  ta.Kill();
  // Kill(true) puts the object on its target and runs OnComplete within the call; the plain Kill
  // does neither. The checks below come before any further frame.
  tb.Kill(true);
  EXPECT_NEAR(a.transform.localPosition.x, 5, 0.2f);
  EXPECT_FLOAT_EQ(b.transform.localPosition.x, 10);
  EXPECT_EQ(completed, 1);
  const float stopped = a.transform.localPosition.x;
  RunFor(1, kFrame);
  EXPECT_FLOAT_EQ(a.transform.localPosition.x, stopped);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Active(), 0u);

  Tween::Scale(a, {2, 2, 2}, 1);
  Tween::Rotate(a, {0, 0, 90}, 1);
  // Kill on an object ends its tweens of both kinds and returns how many there were; they leave
  // the count at once.
  EXPECT_EQ(Tween::Kill(a), 2);
  EXPECT_EQ(Active(), 0u);
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
  GameObject& o = MakeObject("Chain");
  bool second = false;
  // The callback adds a tween while the system is still handling the one that ended, so the system
  // must bear a new entry at that point. The two halves take 1 s, and the extra 0.1 s covers the
  // frame of the handover.
  Tween::MoveLocal(o, {1, 0, 0}, 0.5f).OnComplete([&] {
    Tween::MoveLocal(o, {1, 2, 0}, 0.5f).OnComplete([&] { second = true; });
  });
  RunFor(1.1f, kFrame);
  EXPECT_TRUE(second);
  EXPECT_FLOAT_EQ(o.transform.localPosition.y, 2);
}

TEST_F(TweenTest, ColourAndFadeThroughTheColourTarget) {
  GameObject& o = MakeObject("Badge");
  auto* swatch = o.AddComponent<Swatch>();
  swatch->color = {1, 1, 1, 1};
  Tween::Tint(o, {0, 0.5f, 1, 1}, 1);
  RunFor(0.5f, kFrame);
  EXPECT_NEAR(swatch->color.r, 0.5f, 0.02f);
  // Green goes from 1 to 0.5, so halfway it is 0.75.
  EXPECT_NEAR(swatch->color.g, 0.75f, 0.02f);
  RunFor(0.6f, kFrame);
  // Fade changes alpha alone, so the red of 0 reached by the tint must survive it.
  Tween::Fade(o, 0, 0.5f);
  RunFor(0.6f, kFrame);
  EXPECT_FLOAT_EQ(swatch->color.r, 0);
  EXPECT_FLOAT_EQ(swatch->color.a, 0);

  GameObject& plain = MakeObject("Plain");  // nothing to colour: the tween ends quietly
  Tween::Fade(plain, 0, 1);
  Frames(2);
  EXPECT_EQ(Active(), 0u);
}

TEST_F(TweenTest, ZeroDurationLandsAtOnce) {
  GameObject& o = MakeObject("Snap");
  int completed = 0;
  // A duration of 0 has no fraction of time to compute; the first frame has to set the target and
  // complete exactly once.
  Tween::Scale(o, {3, 3, 3}, 0).OnComplete([&] { ++completed; });
  Frames(1);
  EXPECT_FLOAT_EQ(o.transform.localScale.x, 3);
  EXPECT_EQ(completed, 1);
}
}  // namespace
