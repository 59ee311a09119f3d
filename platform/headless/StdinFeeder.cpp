/*
 * Passes lines from a blocking reader thread to the script runner without stalling the frame loop.
 * The thread appends to a shared inbox under its mutex; Drain() swaps the lines out, then parses
 * them with the lock released and queues commands, parse errors and, where wanted, one final quit.
 */
#include "platform/headless/StdinFeeder.h"

#include <iostream>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/headless/ScriptRunner.h"

StdinFeeder::StdinFeeder(bool endIsQuit) : endIsQuit_(endIsQuit) {
  try {
    std::thread([inbox = inbox_] {
      std::string line;
      while (std::getline(std::cin, line)) {
        std::lock_guard lock(inbox->mutex);
        inbox->lines.push_back(line);
      }
      std::lock_guard lock(inbox->mutex);
      inbox->ended = true;
    }).detach();
  } catch (const std::system_error& e) {
    noReader_ = std::string("standard input cannot be read: no thread to read it (") + e.what() + ")";
  }
}

void StdinFeeder::Drain(ScriptRunner& runner) {
  if (!noReader_.empty()) {
    // Stops the program as a script error does: no command could ever arrive.
    runner.Fail({lineNumber_ + 1, std::exchange(noReader_, {})});
    return;
  }
  std::deque<std::string> lines;
  bool ended = false;
  {
    // Lines and end flag are taken under one lock: once `ended` is seen, the last lines are in
    // this batch, so the quit cannot overtake them.
    std::lock_guard lock(inbox_->mutex);
    lines.swap(inbox_->lines);
    ended = inbox_->ended;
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
