#include "platform/headless/StdinFeeder.h"

#include <iostream>
#include <thread>

#include "platform/headless/ScriptRunner.h"

StdinFeeder::StdinFeeder() {
  // Detached: a blocked read must not hold up quitting; the feeder lives as
  // long as the program.
  std::thread([this] {
    std::string line;
    while (std::getline(std::cin, line)) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    }
  }).detach();
}

void StdinFeeder::Drain(ScriptRunner& runner) {
  std::deque<std::string> lines;
  {
    std::lock_guard lock(mutex_);
    lines.swap(lines_);
  }
  for (const auto& line : lines) {
    std::optional<ScriptError> error;
    auto command = ParseScriptLine(line, ++lineNumber_, error);
    if (error) runner.Fail(*error);
    else if (command) runner.Add(std::move(*command));
  }
}
