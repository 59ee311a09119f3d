// The game in an SDL window, as every front end with a window runs it (see
// README.md for what a front end adds): device events into the input model,
// focus as pause, the window's size as the screen's, frame times, the scenes
// drawn and presented, the moment the next frame may begin, art drawn ahead,
// sound through the device, gamepads plugged in at any moment. A frame is BeginFrame and EndFrame around the
// engine's frame, as the frame loop calls them once attached; nothing here
// waits or loops, so a browser can drive the frames.
#pragma once
#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/app/FrameLoop.h"
#include "platform/app/LaunchOptions.h"

class VibrationDevice;
class Window;

class WindowFrontEnd {
 public:
  using Clock = std::chrono::steady_clock;

  struct Settings {
    std::string title = "Spinner";
    // Workers drawing the art while the boot screen shows, and once it has
    // given way. None: each picture is drawn on the main thread when a frame
    // first needs it.
    int bootArtThreads = 0;
    int artThreads = 0;
    // The music made on a worker while the boot screen shows; without, each
    // clip is made when it first plays.
    bool soundAhead = false;
    // Where no thread can exist (a browser): the art is still planned and
    // queued, and WorkAhead draws it in the frames' spare time.
    bool artInFrames = false;
  };

  explicit WindowFrontEnd(Settings settings);
  virtual ~WindowFrontEnd();
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  // Starts SDL's video once (InitVideo); false when it cannot start. No
  // thread of ours runs before this is first called, nor before PrepareArt.
  bool StartVideo();
  // Starts drawing the first scenes' art (on workers, when there are any).
  // Called as soon as the command line is read, the art is drawn while the
  // runtime and the window start; Open calls it otherwise.
  void PrepareArt(const LaunchOptions& options);
  // Opens the window (and the sound device, when there is one). False when
  // no window can be made; the reason is logged.
  bool Open(const LaunchOptions& options);
  // Sets the loop's hooks: events and the real frame time before each frame,
  // drawing and presenting after it.
  void Attach(FrameLoopConfig& loop);

  // Reads every pending event; returns the seconds since the previous frame, clamped.
  float BeginFrame();
  // Draws the scenes, presents, and sets when the next frame may begin.
  void EndFrame();
  // When the next frame may begin, at the display's pace: a front end with a
  // loop of its own waits until then.
  Clock::time_point nextFrame() const;

 protected:
  Window& window();
  // The next frame is drawn whole: what is on screen is not what was drawn last.
  void RedrawAll();
  // Draws queued art and uploads art ahead, a picture at a time, until
  // `until`; false when nothing was left to do (artInFrames only).
  bool WorkAhead(Clock::time_point until);
  // Until the boot screen has given way to the next scene.
  bool booting() const;
  // Whether the frame just ended was presented (one that looked like the last is not).
  bool presented() const;
  // The window's size is read again, whatever changed it; the layout follows.
  void SizeChanged();

  // What a front end adds; each does nothing more unless overridden.
  // Whether the shared part reads this event (a browser keeps focus changes
  // from pausing the game); OwnEvent sees every event either way.
  virtual bool SharesEvent(const SDL_Event& event);
  // Starts SDL's video subsystem; SDL_InitSubSystem's result.
  virtual int InitVideo();
  // Every event, after the shared part has read it: the front end's own keys.
  virtual void OwnEvent(const SDL_Event& event);
  // What the vibration service pulses, from Open on: the gamepads' rumble
  // unless the front end has a device of its own (a phone's motor).
  virtual VibrationDevice* Vibrator();
  // Once a frame, after the events: the front end's own window chores.
  virtual void AfterEvents();
  // After each frame is shown.
  virtual void AfterFrame();
  // Once, when the boot screen has given way to the next scene.
  virtual void AfterBoot();

 private:
  void EaseOffAfterBoot();
  void OpenGamepads();

  struct Parts;
  Settings settings_;
  std::unique_ptr<Parts> parts_;
  bool videoTried_ = false;
  bool videoReady_ = false;
  std::string videoError_;
};
