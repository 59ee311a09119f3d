// The frames of every front end, one at a time: the script carried out up to
// the next frame, the engine stepped, the end noticed (quit from the game, the
// script or a signal) and the runtime then quit. Step is the whole life of a
// frame, so that a front end whose frames the browser drives calls it once per
// browser frame; RunFrameLoop is the plain loop of the others.
#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Time.h"
#include "platform/headless/ScriptRunner.h"

struct FrameLoopConfig {
  // Headless: fixed frames of 1/fps as fast as possible, or paced to real
  // time when `realTime` (live standard input).
  int fps = 60;
  bool realTime = false;
  // A window front end plugs in here: reads device events and draws, and
  // returns the real seconds since the previous frame. Its frames keep their
  // own time: the loop never waits for them. Empty: fixed frames.
  std::function<float()> beginFrame;
  std::function<void()> endFrame;
  // Called before each script step: live standard input hands over its lines.
  std::function<void()> poll;
  // A command that cannot be carried out ends the program (exit status 2);
  // with this set (commands from a page, one at a time) it is handed the
  // error line instead and the game goes on.
  std::function<void(const std::string&)> onScriptError;
};

class FrameLoop {
 public:
  // `runner` may be null: then every step is one frame, until quit.
  FrameLoop(FrameLoopConfig config, ScriptRunner* runner);

  // Runs the script's commands up to its next frame, then that frame. False
  // once the game has ended, without a frame: the runtime has quit and
  // status() says how. Headless frames in real time wait here for their moment.
  bool Step();
  // The process exit status once ended: 0; 2 after a script error; 128 +
  // the signal when one stopped a script.
  int status() const { return status_; }
  // Frames or time that the script's current command still asks for.
  bool Busy() const { return framesLeft_ > 0 || (secondsEnd_ && Time::unscaledTime < *secondsEnd_); }

 private:
  // True when the script's current step asks for one more frame.
  bool FrameOwed();
  // False once something asked to quit.
  bool OneFrame();
  void Pace();
  bool End(int status);
  // The game or a signal ended the frames.
  bool Stopped();

  FrameLoopConfig config_;
  ScriptRunner* runner_;
  double frameDt_;
  std::chrono::steady_clock::time_point next_;
  int framesLeft_ = 0;
  std::optional<double> secondsEnd_;  // unscaled time at which a wait ends
  bool ended_ = false;
  int status_ = 0;
};

// Steps until the end; returns the process exit status.
int RunFrameLoop(const FrameLoopConfig& config, ScriptRunner* runner);

// Set from a signal handler: the loop quits cleanly (saving) at the next
// frame. Live control then exits 0; a script cut short exits 128 + `signal`.
void RequestQuitFromSignal(int signal);
