// The spinner program: reads the command line, starts the runtime and runs
// the frame loop in a window or headless.
#include <csignal>
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/Runtime.h"
#include "platform/core/LargeAllocations.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/desktop/UrlLauncher.h"
#include "platform/headless/ScriptFile.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/headless/StdinFeeder.h"

namespace {

void OnSignal(int signal) { RequestQuitFromSignal(signal); }

// The script's commands, or the exit status when it cannot be used.
std::unique_ptr<ScriptRunner> LoadScript(const std::string& file, int& status) {
  std::string text, why;
  if (!ScriptFile::Read(file, text, why)) {
    std::cerr << "--script: " << why << std::endl;
    status = 2;
    return nullptr;
  }
  std::optional<ScriptError> error;
  auto commands = ParseScript(text, error);
  if (error) {
    std::cerr << error->Text() << std::endl;
    status = 2;
    return nullptr;
  }
  auto runner = std::make_unique<ScriptRunner>(std::cout, true);
  runner->Add(std::move(commands));
  return runner;
}

}  // namespace

int main(int argc, char** argv) {
  LargeAllocations::MapSeparately();
  int status = 0;
  auto options = ParseCommandLine(argc, argv, status);
  if (!options) return status;

  std::unique_ptr<ScriptRunner> runner;
  if (!options->scriptFile.empty()) {
    runner = LoadScript(options->scriptFile, status);
    if (!runner) return status;
  }
  // Closing the terminal (SIGHUP) ends the game as Ctrl+C and a polite kill
  // do: saved, not lost.
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, OnSignal);

  // In a window, the first scenes' art is drawn from here on, while the
  // runtime and the window start. The window's video starts first, before
  // any thread.
  std::unique_ptr<DesktopFrontEnd> window;
  if (!options->headless) {
    window = std::make_unique<DesktopFrontEnd>();
    window->PrepareArt(*options);
  }
  if (!Runtime::Start(*options)) return 1;  // the reason is on standard error and in the log
  FrameLoopConfig loop;
  loop.fps = options->fps;
  std::unique_ptr<StdinFeeder> feeder;
  if (!runner) {
    // Live control: commands arrive on standard input while frames run in real time.
    runner = std::make_unique<ScriptRunner>(std::cout, false);
    feeder = std::make_unique<StdinFeeder>(options->headless);
    loop.realTime = true;
    loop.poll = [&] { feeder->Drain(*runner); };
  }
  if (options->headless) return RunFrameLoop(loop, runner.get());

  if (!window->Open(*options)) {
    std::cerr << "cannot open the game window (see the log); --headless runs without one" << std::endl;
    Runtime::Quit();
    return 1;
  }
  // In a window, store and web links go to the desktop's opener; headless runs only log them.
  Application::SetSystemOpener(&UrlLauncher::Launch);
  return window->Run(loop, runner.get());
}
