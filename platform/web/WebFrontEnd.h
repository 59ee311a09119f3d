// The game in a web browser: the shared window front end on the page's
// canvas (SDL's WebGL renderer at the device's pixel ratio, refitted when
// the page is resized or the phone turned), and what only a browser does:
// no thread at all, so the art is drawn and the sounds made in the frames'
// spare time; focus changes are no pause (only a hidden page is, see
// BrowserPage); the browser's back is the back key. The browser drives the
// frames: nothing here waits or loops.
#pragma once
#include "platform/frontend/WindowFrontEnd.h"

class WebFrontEnd : public WindowFrontEnd {
 public:
  WebFrontEnd();

 private:
  bool SharesEvent(const SDL_Event& event) override;
  void AfterEvents() override;
  void AfterFrame() override;

  Clock::time_point frameBegan_ = Clock::now();
};
