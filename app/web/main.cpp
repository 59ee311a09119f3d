// The spinner program in a browser: started by the page once its files are
// loaded and the data folder is read back, it starts the runtime on that
// folder and hands its frames to the browser's animation frames. Commands of
// the automation language come from the page (index.html?script=FILE, and
// window.spinner.command), and what they print goes back to it.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/app/FrameLoop.h"
#include "platform/app/Runtime.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/device/Application.h"
#include "platform/device/HostActivity.h"
#include "platform/headless/Script.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/BrowserTab.h"
#include "platform/web/FrameWorkTimes.h"
#include "platform/web/MotionPreference.h"
#include "platform/web/PageHostActivity.h"
#include "platform/web/WebFrontEnd.h"
#include "platform/web/WebStorage.h"

namespace {

// What print and dump wrote since the page last asked; also on the console.
class PageOutput : public std::stringbuf {
 public:
  std::string Take() {
    sync();
    std::string text = str();
    str("");
    shown_ = 0;
    return text;
  }

 protected:
  int sync() override {
    const std::string text = str().substr(shown_);
    shown_ = str().size();
    if (!text.empty()) std::cout << text << std::flush;
    return 0;
  }

 private:
  std::size_t shown_ = 0;  // the part already on the console
};

struct Game {
  PageOutput output;
  std::ostream out{&output};
  ScriptRunner runner{out, false};
  WebFrontEnd frontEnd;
  std::unique_ptr<FrameLoop> loop;
  std::string taken;  // handed to the page by spinner_web_output
  FrameWorkTimes workTimes;
  std::string workTaken;  // handed to the page by spinner_web_frame_work_take
};

Game* game = nullptr;

// clang-format off
EM_JS(char*, spinner_page_script, (), {
  var text = Module.spinnerScript || "";
  var size = lengthBytesUTF8(text) + 1, copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

// A setting the embedding page gives in window.spinnerOptions (the page's
// own script, never its address: a link cannot change where the game goes).
EM_JS(char*, spinner_page_option, (const char* name), {
  var options = window.spinnerOptions || {};
  var value = options[UTF8ToString(name)];
  if (typeof value !== "string") return 0;
  var size = lengthBytesUTF8(value) + 1, copy = _malloc(size);
  stringToUTF8(value, copy, size);
  return copy;
});

EM_JS(void, spinner_page_failed, (const char* why), {
  if (Module.onGameError) Module.onGameError(UTF8ToString(why));
});

EM_JS(void, spinner_page_ended, (int status), {
  if (Module.onGameEnded) Module.onGameEnded(status);
});
// clang-format on

// Adds the commands of `text`; false (and the error line in the output) when one does not parse.
bool AddCommands(const std::string& text) {
  std::optional<ScriptError> error;
  auto commands = ParseScript(text, error);
  if (error) {
    game->out << error->Text() << std::endl;
    return false;
  }
  game->runner.Add(std::move(commands));
  return true;
}

void OneFrame() {
  const bool timed = game->workTimes.recording();
  const double began = timed ? emscripten_get_now() : 0;
  const bool goesOn = game->loop->Step();
  game->out << std::flush;
  if (timed) game->workTimes.Add(emscripten_get_now() - began);
  if (goesOn) return;
  emscripten_cancel_main_loop();
  spinner_page_ended(game->loop->status());
}

}  // namespace

// window.spinner.command: queues one line of commands; what they print is
// read by spinner_web_output once spinner_web_idle says they have run.
extern "C" EMSCRIPTEN_KEEPALIVE int spinner_web_command(const char* line) {
  if (!game) return 0;
  return AddCommands(line) ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE int spinner_web_idle() {
  return game && game->loop && game->runner.Idle() && !game->loop->Busy() ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* spinner_web_output() {
  if (!game) return "";
  game->out << std::flush;
  game->taken = game->output.Take();
  return game->taken.c_str();
}

// The browser benchmark's timing of each frame's work (bench/web.mjs): off
// until started, and off again once taken.
extern "C" EMSCRIPTEN_KEEPALIVE void spinner_web_frame_work_start() {
  if (game) game->workTimes.Start();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* spinner_web_frame_work_take() {
  if (!game) return "";
  game->workTaken = game->workTimes.Take();
  return game->workTaken.c_str();
}

int main() {
  LaunchOptions options;
  options.dataDir = WebStorage::kDataDir;
  options.renderer = "gpu";  // WebGL; the software renderer is not built here
  // The page's style sizes the canvas to the whole page; SDL keeps its
  // pixels at that size times the device's pixel ratio.
  BrowserPage::CanvasCssSize(options.width, options.height);
  std::unique_ptr<char, decltype(&free)> promoUrl(spinner_page_option("promoUrl"), &free);
  if (promoUrl) options.promoUrl = promoUrl.get();
  Paths::SetContentDir("/game");
  game = new Game;  // lives as long as the page
  if (const std::string refused = WebStorage::RefusedReason(); !refused.empty())
    Log::Warning("progress will not be kept in this browser: " + refused);
  std::unique_ptr<char, decltype(&free)> script(spinner_page_script(), &free);
  if (script && *script) AddCommands(script.get());

  if (!game->frontEnd.StartVideo()) {
    spinner_page_failed("This browser cannot show the game (its canvas could not start).");
    return 1;
  }
  game->frontEnd.PrepareArt(options);
  Runtime::Start(options);
  // One thread: each save is written at once, then the folder goes to the browser's storage.
  PlayerPrefs::SetBackgroundWrites(false);
  PlayerPrefs::SetOnWritten([](const std::string& path) { WebStorage::Persist(path); });
  HostActivity::Install(MakePageHostActivity("AnalyticsEvents", "spinnerAnalytics"));
  if (!game->frontEnd.Open(options)) {
    spinner_page_failed("This browser cannot draw the game: WebGL is switched off or missing.");
    Runtime::Quit();
    return 1;
  }
  BrowserPage::Install();
  MotionPreference::Follow();
  Application::SetSystemOpener(&BrowserTab::Open);
  FrameLoopConfig config;
  game->frontEnd.Attach(config);
  config.onScriptError = [](const std::string& error) { game->out << error << std::endl; };
  game->loop = std::make_unique<FrameLoop>(config, &game->runner);
  emscripten_set_main_loop(OneFrame, 0, false);
  return 0;
}
