// The game on a desktop: the shared window front end, and what only a
// desktop does: its video started before any thread (with no compose table),
// fullscreen keys, the web library opened ahead on a worker, the heaps
// trimmed after the boot screen, and a frame loop of its own that sleeps
// until each frame's moment.
#pragma once
#include <memory>

#include "platform/frontend/WindowFrontEnd.h"

class DesktopFrontEnd : public WindowFrontEnd {
 public:
  // Starts the video at once: call before anything that starts a thread.
  DesktopFrontEnd();
  ~DesktopFrontEnd() override;

  // Runs the frames until the game ends; returns the process exit status.
  int Run(FrameLoopConfig loop, ScriptRunner* runner);

 private:
  int InitVideo() override;
  void OwnEvent(const SDL_Event& event) override;
  void AfterEvents() override;
  void AfterFrame() override;
  void AfterBoot() override;

  struct Parts;
  std::unique_ptr<Parts> parts_;
};
