// The game on a desktop: a window that shows the scenes, mouse, touch and
// keys as the game's input, focus as pause and resume, and sound through the
// sound card. Plugs into the shared frame loop through its begin and end hooks.
#pragma once
#include <memory>

#include "platform/app/LaunchOptions.h"
#include "platform/headless/FrameLoop.h"

class DesktopFrontEnd {
 public:
  DesktopFrontEnd();
  ~DesktopFrontEnd();

  // Starts drawing the first scenes' art on worker threads. Called as soon
  // as the command line is read, the art is drawn while the runtime and the
  // window start, and the first frame need not wait for it; Open calls it
  // otherwise.
  void PrepareArt(const LaunchOptions& options);
  // Opens the window (and the sound device, when there is one). False when
  // no window can be made; the reason is logged.
  bool Open(const LaunchOptions& options);
  // Sets the loop's hooks: events and the real frame time before each frame,
  // drawing and presenting after it.
  void Attach(FrameLoopConfig& loop);

  // Reads every pending event; returns the seconds since the previous call, clamped.
  float BeginFrame();
  // Draws the scenes, presents, and keeps the pace of the display.
  void EndFrame();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};
