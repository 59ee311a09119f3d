#include "platform/web/BrowserPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

// clang-format off
EM_JS(void, spinner_page_install, (), {
  Module.spinnerBacks = 0;
  // One entry of our own above the page's: the browser's back leaves it,
  // and it is put back so that the next back is caught too.
  history.pushState({spinner: true}, "");
  window.addEventListener("popstate", function() {
    Module.spinnerBacks++;
    history.pushState({spinner: true}, "");
  });
  var canvas = Module.canvas;
  canvas.addEventListener("contextmenu", function(e) { e.preventDefault(); });
  // Pinch and double-tap zoom, scrolling and the long-press menu stay off the game.
  ["touchstart", "touchmove", "touchend", "gesturestart"].forEach(function(name) {
    canvas.addEventListener(name, function(e) { e.preventDefault(); }, {passive: false});
  });
});

EM_JS(int, spinner_page_take_backs, (), {
  var n = Module.spinnerBacks || 0;
  Module.spinnerBacks = 0;
  return n;
});
// clang-format on

namespace BrowserPage {
namespace {
int backsWaiting = 0;
bool hidden = false;

// Another tab, a locked phone, a closed page: the application goes to the
// background at once, in the event, as no frame may come while hidden.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (bool(event->hidden) == hidden) return EM_FALSE;
  hidden = event->hidden;
  Engine::Get().ApplicationPause(hidden);
  return EM_FALSE;
}
}  // namespace

void Install() {
  spinner_page_install();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
}

void Frame() {
  backsWaiting += spinner_page_take_backs();
  // The back key goes down in one frame and up in the next; several backs
  // in one frame are handed over one press at a time.
  if (backsWaiting > 0 && !Input::GetKey(KeyCode::Escape)) {
    Input::QueueBackKeyPress();
    --backsWaiting;
  }
}

void CanvasCssSize(int& width, int& height) {
  double w = 0, h = 0;
  if (emscripten_get_element_css_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w < 1 || h < 1) return;
  width = int(w + 0.5);
  height = int(h + 0.5);
}

}  // namespace BrowserPage
