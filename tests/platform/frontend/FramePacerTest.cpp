// Frame pacing without vsync keeps the display's rhythm exactly; with a
// claimed vsync a frame is held to a little under one refresh.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/frontend/FramePacer.h"

namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
constexpr double kRefresh = 1.0 / 60;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

TEST(FramePacerTest, WithoutVsyncFramesFollowTheRefreshWhateverEachFrameCost) {
  FramePacer pacer;
  const Clock::time_point start{};
  pacer.Start(start);
  // Frames of different cost, each ending before its refresh; waking a little late.
  const int costsUs[] = {2000, 9000, 15000, 500, 16000, 4000};
  Clock::time_point frameStart = start;
  for (int i = 0; i < 6; ++i) {
    const Clock::time_point due = pacer.Next(frameStart + microseconds(costsUs[i]), kRefresh, false);
    EXPECT_NEAR(Ms(due - start), (i + 1) * 1000 * kRefresh, 0.01) << "frame " << i;
    frameStart = due + microseconds(80);  // the sleep overshoots; the schedule does not drift
  }
  // The seventh frame is due seven refreshes after the start, not 5 % sooner.
  EXPECT_NEAR(Ms(pacer.Next(frameStart, kRefresh, false) - start) / 7, 1000 * kRefresh, 0.01);
}

TEST(FramePacerTest, AFrameThatFallsBehindStartsTheScheduleAfresh) {
  FramePacer pacer;
  const Clock::time_point start{};
  pacer.Start(start);
  const Clock::time_point late = start + microseconds(100000);  // a 100 ms stall
  EXPECT_EQ(pacer.Next(late, kRefresh, false), late) << "no waiting after a stall";
  const Clock::time_point next = pacer.Next(late + microseconds(1000), kRefresh, false);
  EXPECT_NEAR(Ms(next - late), 1000 * kRefresh, 0.01) << "then one refresh apart, no burst";
}

TEST(FramePacerTest, WithVsyncAFrameIsHeldToJustUnderARefreshAfterTheLast) {
  FramePacer pacer;
  const Clock::time_point start{};
  pacer.Start(start);
  // A driver whose present returned at once.
  const Clock::time_point first = pacer.Next(start + microseconds(1000), kRefresh, true);
  EXPECT_NEAR(Ms(first - start), 1000 * kRefresh * FramePacer::kVsyncCap, 0.01);
  // A present that waited for the display already took the time: no more waiting.
  const Clock::time_point afterWait = first + microseconds(16667);
  EXPECT_EQ(pacer.Next(afterWait, kRefresh, true), afterWait);
}

}  // namespace
