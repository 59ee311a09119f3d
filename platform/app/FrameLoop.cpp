#include "platform/app/FrameLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <string>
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
}  // namespace

FrameLoop::FrameLoop(FrameLoopConfig config, ScriptRunner* runner)
    : config_(std::move(config)), runner_(runner), frameDt_(1.0 / std::max(1, config_.fps)),
      next_(std::chrono::steady_clock::now()) {
  quitSignal = 0;
  // Frames in real time are capped and leave out stalls and suspends; the
  // local clock must not (the last visit is stored from it).
  if (config_.realTime) Clock::FollowSystemClock();
}

bool FrameLoop::Step() {
  if (ended_) return false;
  while (!FrameOwed()) {
    if (config_.poll) config_.poll();
    ScriptStep step = runner_ ? runner_->Next() : ScriptStep{};
    switch (step.kind) {
      case ScriptStep::Kind::Quit: return End(0);
      case ScriptStep::Kind::Error:
        std::cerr << step.error << std::endl;
        Log::Error(step.error);
        if (!config_.onScriptError) return End(2);
        config_.onScriptError(step.error);
        runner_->ClearFailure();
        framesLeft_ = 1;
        break;
      case ScriptStep::Kind::Idle: framesLeft_ = 1; break;
      case ScriptStep::Kind::Frames: framesLeft_ = step.frames; break;
      case ScriptStep::Kind::Seconds: secondsEnd_ = Time::unscaledTime + step.seconds - 1e-9; break;
    }
  }
  return OneFrame() || Stopped();
}

bool FrameLoop::FrameOwed() {
  if (framesLeft_ > 0) {
    --framesLeft_;
    return true;
  }
  if (secondsEnd_ && Time::unscaledTime < *secondsEnd_) return true;
  secondsEnd_.reset();
  return false;
}

bool FrameLoop::OneFrame() {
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

void FrameLoop::Pace() {
  next_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(frameDt_));
  auto now = std::chrono::steady_clock::now();
  if (next_ > now) std::this_thread::sleep_until(next_);
  else if (now - next_ > std::chrono::milliseconds(250)) next_ = now;  // fell behind: don't rush
}

bool FrameLoop::End(int status) {
  ended_ = true;
  status_ = status;
  Runtime::Quit();
  return false;
}

// The game quits as on `quit` either way; a script a signal cut short did not
// do all it was asked, which its caller must be able to tell from the status
// (128 + the signal, as a shell reports it).
bool FrameLoop::Stopped() {
  const int signal = quitSignal;
  End(0);
  if (signal == 0 || !runner_ || !runner_->EndsWithQuit()) return false;
  const std::string line = "script stopped by " + SignalName(signal) + " before its end; the game quit and saved as on quit";
  std::cerr << line << std::endl;
  Log::Warning(line);
  status_ = 128 + signal;
  return false;
}

int RunFrameLoop(const FrameLoopConfig& config, ScriptRunner* runner) {
  FrameLoop loop(config, runner);
  while (loop.Step()) {
  }
  return loop.status();
}

void RequestQuitFromSignal(int signal) { quitSignal = signal; }
