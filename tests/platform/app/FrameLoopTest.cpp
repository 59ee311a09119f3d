// One step of the frame loop is one frame, whatever the script asks for
// across steps, so that a browser can drive the frames one at a time. The
// loop's hold on the local clock: a run in real time keeps it on the system
// clock, so a stall between frames, which the capped frame times leave out,
// still moves it; a scripted run moves it by its frames alone.
#include "platform/app/FrameLoop.h"

#include <chrono>
#include <csignal>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/Time.h"
#include "platform/device/Clock.h"
#include "platform/headless/Script.h"
#include "tests/support/TestEngine.h"

namespace {

class FrameLoopTest : public TestEngine {
 protected:
  // A script file's runner: its end is a quit.
  ScriptRunner& Script(const std::string& text) {
    std::optional<ScriptError> error;
    auto commands = ParseScript(text, error);
    EXPECT_FALSE(error) << error->Text();
    runner_.emplace(out_, true);
    runner_->Add(std::move(commands));
    return *runner_;
  }
  // Steps until the end; the frames each step ran, in order.
  static std::vector<uint64_t> FramesPerStep(FrameLoop& loop) {
    std::vector<uint64_t> frames;
    for (uint64_t before = Time::frameCount; loop.Step(); before = Time::frameCount)
      frames.push_back(Time::frameCount - before);
    return frames;
  }
  // Runs `script` through the loop; the first poll stalls for `stall`.
  void Run(const char* script, bool realTime, std::chrono::milliseconds stall) {
    FrameLoopConfig loop;
    loop.realTime = realTime;
    bool stalled = false;
    loop.poll = [&] {
      if (!stalled) std::this_thread::sleep_for(stall);
      stalled = true;
    };
    EXPECT_EQ(RunFrameLoop(loop, &Script(script)), 0);
  }
  int64_t SecondsSince(const char* start) {
    return LocalDateTime::SecondsBetween(*LocalDateTime::ParseIso(start), Clock::Now());
  }

  std::ostringstream out_;
  std::optional<ScriptRunner> runner_;
};

TEST_F(FrameLoopTest, EachStepRunsOneFrameUntilTheScriptEnds) {
  struct Case {
    const char* script;
    size_t steps;
    int status;
  };
  const Case cases[] = {
      {"frames 3\nquit\n", 3, 0},
      {"frames 2\nwait 0.05\nquit\n", 5, 0},  // the wait: three frames of 1/60 s, over three steps
      {"frames 2\nframes 0\nframes 1\n", 3, 0},
      {"frames 1\nsend Nobody Op\nframes 5\n", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    FrameLoop loop({}, &Script(c.script));
    EXPECT_EQ(FramesPerStep(loop), std::vector<uint64_t>(c.steps, 1));
    EXPECT_EQ(loop.status(), c.status);
    const uint64_t frames = Time::frameCount;
    EXPECT_FALSE(loop.Step()) << "an ended loop stays ended";
    EXPECT_EQ(Time::frameCount, frames);
  }
}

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

// Asked by the game, or by a signal.
struct QuitWay {
  const char* name;
  void (*ask)();
};
void PrintTo(const QuitWay& way, std::ostream* out) { *out << way.name; }
class FrameLoopQuit : public FrameLoopTest, public ::testing::WithParamInterface<QuitWay> {};

TEST_P(FrameLoopQuit, AQuitAskedBetweenStepsEndsWithoutAnotherFrame) {
  FrameLoop loop({}, nullptr);
  ASSERT_TRUE(loop.Step());
  const uint64_t frames = Time::frameCount;
  GetParam().ask();
  EXPECT_FALSE(loop.Step());
  EXPECT_EQ(Time::frameCount, frames);
  EXPECT_EQ(loop.status(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, FrameLoopQuit,
                         ::testing::Values(QuitWay{"FromTheGame", [] { Engine::Get().RequestQuit(); }},
                                           QuitWay{"FromASignal", [] { RequestQuitFromSignal(SIGTERM); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
