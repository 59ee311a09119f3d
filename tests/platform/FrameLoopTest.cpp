// The frame loop's hold on the local clock: a run in real time keeps it on
// the system clock, so a stall between frames, which the capped frame times
// leave out, still moves it; a scripted run moves it by its frames alone.
#include "platform/headless/FrameLoop.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "platform/device/Clock.h"
#include "platform/headless/Script.h"
#include "tests/support/TestEngine.h"

namespace {

class FrameLoopTest : public TestEngine {
 protected:
  // Runs `script` through the loop; the first poll stalls for `stall`.
  void Run(const char* script, bool realTime, std::chrono::milliseconds stall) {
    std::ostringstream out;
    ScriptRunner runner(out, true);
    std::optional<ScriptError> error;
    runner.Add(ParseScript(script, error));
    ASSERT_FALSE(error);
    FrameLoopConfig loop;
    loop.realTime = realTime;
    bool stalled = false;
    loop.poll = [&] {
      if (!stalled) std::this_thread::sleep_for(stall);
      stalled = true;
    };
    EXPECT_EQ(RunFrameLoop(loop, &runner), 0);
  }
  int64_t SecondsSince(const char* start) {
    return LocalDateTime::SecondsBetween(*LocalDateTime::ParseIso(start), Clock::Now());
  }
};

TEST_F(FrameLoopTest, ARunInRealTimeLosesNoStallOnTheLocalClock) {
  ASSERT_TRUE(Clock::SetStart(std::string("2024-03-14 10:00:00")));
  Run("frames 3\n", true, std::chrono::milliseconds(1100));
  EXPECT_GE(SecondsSince("2024-03-14 10:00:00"), 1);
}

TEST_F(FrameLoopTest, AScriptedRunMovesTheLocalClockByItsFramesAlone) {
  ASSERT_TRUE(Clock::SetStart(std::string("2024-03-14 10:00:00")));
  Run("frames 120\n", false, std::chrono::milliseconds(0));
  EXPECT_EQ(SecondsSince("2024-03-14 10:00:00"), 2);
}

}  // namespace
