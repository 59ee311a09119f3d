#include "platform/headless/FrameLoop.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <iostream>
#include <thread>

#include "platform/app/Runtime.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Clock.h"
#include "platform/net/Http.h"

namespace {

// The signal that asked to quit, 0 for none. Set from a signal handler.
std::atomic<int> quitSignal{0};

std::string SignalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
  }
  return "signal " + std::to_string(signal);
}

class Loop {
 public:
  Loop(const FrameLoopConfig& config, ScriptRunner* runner)
      : config_(config), runner_(runner), frameDt_(1.0 / std::max(1, config.fps)),
        next_(std::chrono::steady_clock::now()) {}

  int Run() {
    for (;;) {
      if (config_.poll) config_.poll();
      ScriptStep step = runner_ ? runner_->Next() : ScriptStep{};
      switch (step.kind) {
        case ScriptStep::Kind::Quit: return Quit(0);
        case ScriptStep::Kind::Error:
          std::cerr << step.error << std::endl;
          Log::Error(step.error);
          return Quit(2);
        case ScriptStep::Kind::Idle: step.frames = 1; [[fallthrough]];
        case ScriptStep::Kind::Frames:
          for (int i = 0; i < step.frames; ++i)
            if (!OneFrame()) return Stopped();
          break;
        case ScriptStep::Kind::Seconds: {
          const double end = Time::unscaledTime + step.seconds - 1e-9;
          while (Time::unscaledTime < end)
            if (!OneFrame()) return Stopped();
          break;
        }
      }
    }
  }

 private:
  // False once something asked to quit.
  bool OneFrame() {
    if (quitSignal || Engine::Get().quitRequested()) return false;
    float dt = static_cast<float>(frameDt_);
    if (config_.beginFrame) dt = config_.beginFrame();
    // While web answers are on their way, simulated time keeps to real time:
    // a script's "wait" then sees what a player would see.
    else if (config_.realTime || Http::PendingCount() > 0) Pace();
    Engine::Get().Frame(dt);
    if (config_.endFrame) config_.endFrame();
    return !(quitSignal || Engine::Get().quitRequested());
  }

  void Pace() {
    next_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(frameDt_));
    auto now = std::chrono::steady_clock::now();
    if (next_ > now) std::this_thread::sleep_until(next_);
    else if (now - next_ > std::chrono::milliseconds(250)) next_ = now;  // fell behind: don't rush
  }

  int Quit(int status) {
    Runtime::Quit();
    return status;
  }

  // The game or a signal ended the frames. The game quits as on `quit`
  // either way; a script a signal cut short did not do all it was asked,
  // which its caller must be able to tell from the status (128 + the signal,
  // as a shell reports it).
  int Stopped() {
    const int signal = quitSignal;
    Quit(0);
    if (signal == 0 || !runner_ || !runner_->EndsWithQuit()) return 0;
    const std::string line = "script stopped by " + SignalName(signal) + " before its end; the game quit and saved as on quit";
    std::cerr << line << std::endl;
    Log::Warning(line);
    return 128 + signal;
  }

  const FrameLoopConfig& config_;
  ScriptRunner* runner_;
  double frameDt_;
  std::chrono::steady_clock::time_point next_;
};

}  // namespace

int RunFrameLoop(const FrameLoopConfig& config, ScriptRunner* runner) {
  quitSignal = 0;
  // Frames in real time are capped and leave out stalls and suspends; the
  // local clock must not (the last visit is stored from it).
  if (config.realTime) Clock::FollowSystemClock();
  return Loop(config, runner).Run();
}

void RequestQuitFromSignal(int signal) { quitSignal = signal; }
