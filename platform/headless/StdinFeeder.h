// Live automation from standard input: a reader thread collects lines, the
// frame loop hands them to the script runner between frames.
#pragma once
#include <deque>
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
  std::mutex mutex_;
  std::deque<std::string> lines_;
  bool ended_ = false;  // the input is at its end; guarded by mutex_
  bool endIsQuit_;
  bool quitQueued_ = false;
  int lineNumber_ = 0;
};
