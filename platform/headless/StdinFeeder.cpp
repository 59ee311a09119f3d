#include "platform/headless/StdinFeeder.h"

#include <iostream>
#include <thread>

#include "platform/headless/ScriptRunner.h"

StdinFeeder::StdinFeeder(bool endIsQuit) : endIsQuit_(endIsQuit) {
  // Detached: a blocked read must not hold up quitting; the feeder lives as
  // long as the program.
  std::thread([this] {
    std::string line;
    while (std::getline(std::cin, line)) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
  }).detach();
}

void StdinFeeder::Drain(ScriptRunner& runner) {
  std::deque<std::string> lines;
  bool ended = false;
  {
    std::lock_guard lock(mutex_);
    lines.swap(lines_);
    ended = ended_;
  }
  for (const auto& line : lines) {
    std::optional<ScriptError> error;
    auto command = ParseScriptLine(line, ++lineNumber_, error);
    if (error) runner.Fail(*error);
    else if (command) runner.Add(std::move(*command));
  }
  // After every line read: `echo dump | spinner --headless` dumps, then quits.
  if (ended && endIsQuit_ && !quitQueued_) {
    runner.Add(ScriptCommand{lineNumber_ + 1, "quit", {}});
    quitQueued_ = true;
  }
}
