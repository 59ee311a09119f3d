#include "platform/web/WebFrontEnd.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/SceneLoader.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/PageMarks.h"

namespace {
// A browser frame is 16.7 ms; art drawn ahead takes what the frame leaves of this.
constexpr std::chrono::milliseconds kFrameBudget{12};

WindowFrontEnd::Settings WebSettings() {
  WindowFrontEnd::Settings s;
  s.artInFrames = true;
  return s;
}
}  // namespace

WebFrontEnd::WebFrontEnd() : WindowFrontEnd(WebSettings()) {}

// Focus moves to the address bar or the developer tools all the time in a
// browser, and SDL tells of a hidden page only a frame late: BrowserPage
// hears of that at once, and only it pauses the game.
bool WebFrontEnd::SharesEvent(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return true;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return false;
    default: return true;
  }
}

void WebFrontEnd::AfterEvents() {
  frameBegan_ = Clock::now();
  if (!menuMarked_) sceneDrawn_ = SceneManager::ActiveSceneIndex();
  BrowserPage::Frame();
}

void WebFrontEnd::AfterFrame() {
  if (!menuMarked_) MarkStart();
  if (WorkAhead(frameBegan_ + kFrameBudget)) return;
  // Each sound takes longer than a frame to make: made while the boot screen
  // shows, where a late frame is not seen; any not made by then is made when
  // it first plays.
  if (booting()) AudioClip::PrepareNextHere();
}

// The first scene is the boot screen (with none yet, the first frame loads it
// before drawing); the first frame drawing any later scene shows the menu.
void WebFrontEnd::MarkStart() {
  if (!presented()) return;
  if (!firstFrameMarked_) {
    firstFrameMarked_ = true;
    PageMarks::Mark(PageMarks::kFirstFrame);
  }
  if (sceneDrawn_ > 0) {
    menuMarked_ = true;
    PageMarks::Mark(PageMarks::kMenu);
  }
}
