// Carries out automation commands against the running engine. The front end
// asks for the next step; every command that needs no frame runs at once, so
// the commands before the first wait, frames or pointer command run before
// the first frame.
#pragma once
#include <deque>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/headless/Script.h"

class GameObject;

struct ScriptStep {
  enum class Kind { Frames, Seconds, Idle, Quit, Error };
  Kind kind = Kind::Idle;
  int frames = 0;        // Frames: how many frames to run
  double seconds = 0;    // Seconds: unscaled time to run
  std::string error;     // Error: the "script error: ..." line
};

class ScriptRunner {
 public:
  // `out` receives print and dump; at the end of the commands, quit when
  // `endIsQuit` (a script file), otherwise wait for more (live standard input).
  ScriptRunner(std::ostream& out, bool endIsQuit);

  void Add(ScriptCommand command);
  void Add(std::vector<ScriptCommand> commands);
  ScriptStep Next();
  // A script file: its end quits. Live standard input waits for more instead.
  bool EndsWithQuit() const { return endIsQuit_; }
  // No command waits and none is half done (a tap's release).
  bool Idle() const { return queue_.empty() && !pendingRelease_; }
  // Stops the script with `error` once the commands before it have run.
  void Fail(const ScriptError& error);
  // Goes on after a failure with the commands that follow it.
  void ClearFailure() { failure_.reset(); }

  // The object a TARGET names: a name (active objects first, then switched-off
  // ones), a "/" path from a scene root, or "@Type". Null when none.
  static GameObject* ResolveTarget(const std::string& target);

 private:
  std::optional<ScriptStep> Run(const ScriptCommand& c);
  std::optional<ScriptStep> Tap(const ScriptCommand& c);
  std::optional<ScriptStep> Key(const ScriptCommand& c);
  static void ReleaseKeys(const std::vector<KeyCode>& keys);
  std::optional<ScriptStep> Send(const ScriptCommand& c);
  std::optional<ScriptStep> Where(const ScriptCommand& c);
  std::optional<ScriptStep> Pointer(const ScriptCommand& c);
  void Print(const ScriptCommand& c);
  void Dump();
  Vec2 ToEngine(float x, float y) const;  // script pixels (top-left) to input pixels (bottom-left)
  ScriptStep Fail(const ScriptCommand& c, const std::string& message);

  std::ostream& out_;
  bool endIsQuit_;
  std::deque<ScriptCommand> queue_;
  std::optional<Vec2> pendingRelease_;  // the second frame of a tap
  std::vector<KeyCode> pendingKeyUps_;  // the end of a held key
  std::optional<ScriptStep> failure_;
};
