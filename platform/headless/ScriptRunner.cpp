/*
 * Turns queued script commands into engine calls and tells the caller how long to run the engine
 * before asking again. Next() reports a standing failure first, then finishes a half-done tap or
 * held key, and only then takes commands from the queue. Run() carries out one command and gives a
 * step only for frames, time, quitting or an error; without one, Next() goes straight on to the
 * following command. The caller must run each step before calling Next() again, because the
 * release of a tap or held key is queued by that next call.
 */
#include "platform/headless/ScriptRunner.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Globals.h"
#include "platform/core/Inspect.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

// Depth first, the object before its children, so the first match in hierarchy order wins.
// Inactive objects are searched too.
GameObject* FindAnyByName(GameObject& object, std::string_view name) {
  if (object.name == name) return &object;
  for (auto& child : object.children())
    if (GameObject* found = FindAnyByName(*child, name)) return found;
  return nullptr;
}

// An inactive object ends the search of its whole branch. The type name must match exactly, so a
// component is not found by the name of a base type.
GameObject* FindActiveWithType(GameObject& object, std::string_view type) {
  if (!object.activeInHierarchy()) return nullptr;
  for (auto& c : object.components())
    if (c->Type().name == type) return &object;
  for (auto& child : object.children())
    if (GameObject* found = FindActiveWithType(*child, type)) return found;
  return nullptr;
}

template <class Search>
GameObject* SearchScenes(Search search) {
  // Follows the order of the loaded scenes and of their roots; with several matches the earliest
  // one is returned.
  for (Scene* scene : Engine::Get().LoadedScenes())
    for (auto& root : scene->roots)
      if (GameObject* found = search(*root)) return found;
  return nullptr;
}

// A send argument: a number, true/false, a quoted text, or an object TARGET.
bool ParseArgument(const std::string& word, Value& out) {
  // Quotes are tested first, so "5" and "true" in quotes stay texts.
  if (IsQuoted(word)) return out = Unquote(word), true;
  if (word == "true" || word == "false") return out = (word == "true"), true;
  char* end = nullptr;
  long whole = std::strtol(word.c_str(), &end, 10);
  // A number counts only if it uses up the whole word: 5 becomes an int, 5.5 stops strtol at the
  // point and becomes a float, and 5x fails both and is looked up as an object.
  if (!word.empty() && *end == '\0') return out = static_cast<int>(whole), true;
  float real = std::strtof(word.c_str(), &end);
  if (!word.empty() && *end == '\0') return out = real, true;
  if (GameObject* object = ScriptRunner::ResolveTarget(word)) {
    out = ObjectRef(object);
    return true;
  }
  return false;
}

ScriptStep FramesStep(int n) { return ScriptStep{ScriptStep::Kind::Frames, n, 0, {}}; }

const char* ArgumentWanted(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Bool: return "true or false";
    case ArgKind::Int: return "a whole number";
    case ArgKind::Float: return "a number";
    case ArgKind::String: return "a quoted text";
    case ArgKind::Object: return "an object TARGET";
  }
  return "an argument";
}

// Why no component of `object` took the message: the operation is missing,
// or it wants an argument that was not given or cannot serve.
std::string WhyNotReceived(const GameObject& object, const std::string& op, bool argumentGiven) {
  for (const auto& c : object.components()) {
    const OperationInfo* info = c->Type().FindOperation(op);
    // An operation that takes no argument cannot explain the refusal, so the search goes on to the
    // next component.
    if (!info || info->arg == ArgKind::None) continue;
    const std::string wanted = ArgumentWanted(info->arg);
    if (!argumentGiven) return object.Path() + ": operation " + op + " needs an argument, " + wanted;
    return object.Path() + ": operation " + op + " cannot take that argument; it needs " + wanted;
  }
  return object.Path() + " has no operation " + op;
}

}  // namespace

// Only a reference to `out` is kept, so the stream must outlive the runner.
ScriptRunner::ScriptRunner(std::ostream& out, bool endIsQuit) : out_(out), endIsQuit_(endIsQuit) {}

void ScriptRunner::Add(ScriptCommand command) { queue_.push_back(std::move(command)); }

void ScriptRunner::Add(std::vector<ScriptCommand> commands) {
  for (auto& c : commands) queue_.push_back(std::move(c));
}

GameObject* ScriptRunner::ResolveTarget(const std::string& word) {
  // The quotes come off before the form is judged, so a quoted path or "@Type" still works as one.
  std::string target = Unquote(word);
  if (target.empty()) return nullptr;
  Engine& engine = Engine::Get();
  if (target.front() == '@') {
    std::string type = target.substr(1);
    return SearchScenes([&](GameObject& root) { return FindActiveWithType(root, type); });
  }
  if (target.find('/') != std::string::npos) return engine.FindByPath(target);
  if (GameObject* active = engine.FindByName(target)) return active;
  return SearchScenes([&](GameObject& root) { return FindAnyByName(root, target); });
}

void ScriptRunner::Fail(const ScriptError& error) {
  // The error takes its place in the queue, so commands added earlier still run. "#" starts a
  // comment in scripts, which keeps this verb apart from typed ones.
  queue_.push_back(ScriptCommand{error.line, "#error", {error.message}});
}

ScriptStep ScriptRunner::Next() {
  // The same error is returned on every call until ClearFailure(); the commands behind it stay
  // queued meanwhile.
  if (failure_) return *failure_;
  // Second half of a tap: the press has had its frame, and the release now gets one of its own
  // before any further command. A tap therefore takes two steps of one frame each.
  if (pendingRelease_) {
    Input::QueuePointerUp(0, *pendingRelease_);
    pendingRelease_.reset();
    return FramesStep(1);
  }
  if (!pendingKeyUps_.empty()) {
    ReleaseKeys(pendingKeyUps_);
    pendingKeyUps_.clear();
    return FramesStep(1);
  }
  // Two `pref` lines followed by `frames 5` are all handled in one call, which returns the five
  // frames.
  while (!queue_.empty()) {
    ScriptCommand c = std::move(queue_.front());
    queue_.pop_front();
    if (auto step = Run(c)) {
      if (step->kind == ScriptStep::Kind::Error) failure_ = step;
      return *step;
    }
  }
  return ScriptStep{endIsQuit_ ? ScriptStep::Kind::Quit : ScriptStep::Kind::Idle, 0, 0, {}};
}

std::optional<ScriptStep> ScriptRunner::Run(const ScriptCommand& c) {
  const auto& a = c.args;
  // Arguments are indexed and converted without checks here and below; this relies on the parser
  // having checked their count and their numbers.
  if (c.verb == "wait") return ScriptStep{ScriptStep::Kind::Seconds, 0, std::stod(a[0]), {}};
  if (c.verb == "frames") return FramesStep(std::stoi(a[0]));
  if (c.verb == "press" || c.verb == "move" || c.verb == "release") return Pointer(c);
  if (c.verb == "tap") return Tap(c);
  if (c.verb == "send") return Send(c);
  if (c.verb == "key") return Key(c);
  if (c.verb == "background" || c.verb == "foreground") {
    Engine::Get().ApplicationPause(c.verb == "background");
    return std::nullopt;
  }
  if (c.verb == "pref") {
    // The quotes choose the stored type: "5" is saved as a string, 5 as an int.
    if (IsQuoted(a[1])) PlayerPrefs::SetString(a[0], Unquote(a[1]));
    else PlayerPrefs::SetInt(a[0], std::stoi(a[1]));
    return std::nullopt;
  }
  if (c.verb == "pref-delete") {
    PlayerPrefs::DeleteKey(a[0]);
    return std::nullopt;
  }
  if (c.verb == "print") {
    // Checked here because Print() dereferences the target without a test of its own.
    if (!ResolveTarget(a[0])) return Fail(c, "no object " + a[0]);
    Print(c);
    return std::nullopt;
  }
  if (c.verb == "where") return Where(c);
  if (c.verb == "dump") {
    Dump();
    return std::nullopt;
  }
  if (c.verb == "quit") return ScriptStep{ScriptStep::Kind::Quit, 0, 0, {}};
  if (c.verb == "#error") return Fail(c, a[0]);
  return Fail(c, "unknown command \"" + c.verb + "\"");
}

std::optional<ScriptStep> ScriptRunner::Pointer(const ScriptCommand& c) {
  Vec2 p = ToEngine(std::stof(c.args[0]), std::stof(c.args[1]));
  if (c.verb == "press") Input::QueuePointerDown(0, p);
  else if (c.verb == "move") Input::QueuePointerMove(0, p);
  else Input::QueuePointerUp(0, p);
  // One frame for each pointer command, so a press, move and release on successive lines fall in
  // separate frames.
  return FramesStep(1);
}

// Down in one frame and up in the next; held, up once the seconds have run.
std::optional<ScriptStep> ScriptRunner::Key(const ScriptCommand& c) {
  const auto keys = ScriptKeys(c.args[0]);
  for (KeyCode key : keys) Input::QueueKey(key, true);
  // With a hold time, the third argument, the keys stay down while the seconds run; the following
  // Next() call lets them go.
  if (c.args.size() == 3) {
    pendingKeyUps_.assign(keys.begin(), keys.end());
    return ScriptStep{ScriptStep::Kind::Seconds, 0, std::stod(c.args[2]), {}};
  }
  ReleaseKeys({keys.begin(), keys.end()});
  return FramesStep(2);
}

// In the reverse order: Tab goes up before the Shift that made it Shift+Tab.
void ScriptRunner::ReleaseKeys(const std::vector<KeyCode>& keys) {
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) Input::QueueKey(*it, false);
}

std::optional<ScriptStep> ScriptRunner::Tap(const ScriptCommand& c) {
  GameObject* object = ResolveTarget(c.args[0]);
  if (!object) return Fail(c, "no object " + c.args[0]);
  float x = 0, y = 0;
  // Locate gives script pixels, the form `where` prints, so the point must pass through ToEngine
  // before it is queued.
  if (!Inspect::Locate(*object, x, y)) return Fail(c, "cannot find " + object->Path() + " on screen");
  Vec2 p = ToEngine(x, y);
  Input::QueuePointerDown(0, p);
  // The point is kept, not the object, so the release lands where the press did even if the object
  // moves or is destroyed in the frame between.
  pendingRelease_ = p;
  return FramesStep(1);
}

// The point tap would press, for a driver that presses it with a real
// pointer (a browser test's mouse or finger).
std::optional<ScriptStep> ScriptRunner::Where(const ScriptCommand& c) {
  GameObject* object = ResolveTarget(c.args[0]);
  if (!object) return Fail(c, "no object " + c.args[0]);
  float x = 0, y = 0;
  if (!Inspect::Locate(*object, x, y)) return Fail(c, "cannot find " + object->Path() + " on screen");
  // Left in script pixels, measured from the top. std::endl flushes, so a driver reading through a
  // pipe gets the answer at once.
  out_ << x << ' ' << y << std::endl;
  return std::nullopt;
}

std::optional<ScriptStep> ScriptRunner::Send(const ScriptCommand& c) {
  GameObject* object = ResolveTarget(c.args[0]);
  if (!object) return Fail(c, "no object " + c.args[0]);
  // Stays a default Value when the command gives no argument; SendMessage then decides whether a
  // component accepts that.
  Value arg;
  if (c.args.size() == 3 && !ParseArgument(c.args[2], arg))
    return Fail(c, "argument " + c.args[2] + " is no number, true/false, quoted text or object");
  if (object->SendMessage(c.args[1], arg) == 0)
    return Fail(c, WhyNotReceived(*object, c.args[1], c.args.size() == 3));
  return std::nullopt;
}

void ScriptRunner::Print(const ScriptCommand& c) {
  out_ << Inspect::Describe(*ResolveTarget(c.args[0])) << std::endl;
}

void ScriptRunner::Dump() {
  // Every save made before the dump has reached the disk when it is printed:
  // automation that kills the program after a dump may count on that. The
  // dump itself shows the store as held, saved or not.
  PlayerPrefs::WaitForWrites();
  // Written without indentation, so each dump is a single line of output.
  nlohmann::json j;
  j["scene"] = SceneManager::ActiveSceneName();
  j["timeScale"] = Time::timeScale;
  j["prefs"] = PlayerPrefs::Snapshot();
  j["globals"] = Globals::Snapshot();
  // A text set by `pref` may hold any bytes; what is not UTF-8 shows as U+FFFD, as in the saved file.
  out_ << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
}

Vec2 ScriptRunner::ToEngine(float x, float y) const {
  // Uses the screen height at the time the command runs: at height 720, a script y of 20 becomes
  // 700.
  return {x, static_cast<float>(Screen::height) - y};
}

ScriptStep ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
  // Only builds the step; Next() is what records it as the standing failure.
  return ScriptStep{ScriptStep::Kind::Error, 0, 0, ScriptError{c.line, message}.Text()};
}
