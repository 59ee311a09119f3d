// The frame loop of both front ends: steps the engine, carries out the
// script, stops on quit (from the game, the script or a signal).
#pragma once
#include <functional>
#include <memory>

#include "platform/headless/ScriptRunner.h"

struct FrameLoopConfig {
  // Headless: fixed frames of 1/fps as fast as possible, or paced to real
  // time when `realTime` (live standard input, the window).
  int fps = 60;
  bool realTime = false;
  // The window front end plugs in here: reads device events and draws, and
  // returns the real seconds since the previous frame. Empty: fixed frames.
  std::function<float()> beginFrame;
  std::function<void()> endFrame;
  // Called before each script step: live standard input hands over its lines.
  std::function<void()> poll;
};

// Runs until quit; returns the process exit status (0; 2 after a script
// error; 128 + the signal when one stopped a script).
int RunFrameLoop(const FrameLoopConfig& config, ScriptRunner* runner);

// Set from a signal handler: the loop quits cleanly (saving) at the next
// frame. Live control then exits 0; a script cut short exits 128 + `signal`.
void RequestQuitFromSignal(int signal);
