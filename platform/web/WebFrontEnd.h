// The game in a web browser: the shared window front end on the page's
// canvas (SDL's WebGL renderer at the device's pixel ratio, refitted when
// the page is resized or the phone turned), and what only a browser does:
// no thread at all, so the art is drawn and the sounds made in the frames'
// spare time; focus changes are no pause (only a hidden page is, see
// BrowserPage); the browser's back is the back key; pulses go to the
// phone's motor. The browser drives the
// frames: nothing here waits or loops.
#pragma once
#include "platform/frontend/WindowFrontEnd.h"
#include "platform/web/PhoneVibration.h"

class WebFrontEnd : public WindowFrontEnd {
 public:
  WebFrontEnd();

 private:
  bool SharesEvent(const SDL_Event& event) override;
  void AfterEvents() override;
  void AfterFrame() override;
  // The start's moments on the page's timeline, for the browser benchmark.
  void MarkStart();
  // A phone's motor rather than a gamepad's: browsers tell of no rumble.
  VibrationDevice* Vibrator() override { return &phone_; }

  PhoneVibration phone_;
  Clock::time_point frameBegan_ = Clock::now();
  int sceneDrawn_ = -1;  // the scene this frame draws: loads happen at its end
  bool firstFrameMarked_ = false;
  bool menuMarked_ = false;
};
