// Live automation from standard input: a reader thread collects lines, the
// frame loop hands them to the script runner between frames.
#pragma once
#include <deque>
#include <memory>
#include <mutex>
#include <string>

class ScriptRunner;

class StdinFeeder {
 public:
  // `endIsQuit`: the end of the input quits as `quit` does (headless, where
  // nothing else would end the program); a window goes on until closed.
  explicit StdinFeeder(bool endIsQuit);
  // Parses the lines read so far into `runner`; a line that does not parse
  // becomes a failing command so that it stops the program like a script error.
  void Drain(ScriptRunner& runner);

 private:
  // Held by the reader thread too: it is detached (a blocked read must not
  // hold up quitting) and so may still be reading when the feeder is gone.
  struct Inbox {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool ended = false;  // the input is at its end
  };
  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
  bool endIsQuit_;
  bool quitQueued_ = false;
  int lineNumber_ = 0;
  std::string noReader_;  // why no reader thread runs, until Drain has told the runner
};
