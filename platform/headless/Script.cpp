/*
 * Turns script text into commands that are checked before they run, so a mistake is reported with
 * its line number. ParseScript feeds each line to ParseScriptLine, which splits it into words,
 * looks up the verb's argument count and then has CheckArgs test the values. Arguments stay text
 * in the command, and quoted ones keep their quotes so that later code can tell a text from a
 * number.
 */
#include "platform/headless/Script.h"

#include <cmath>
#include <map>
#include <sstream>

#include "platform/core/DecimalText.h"

namespace {

// The least and greatest number of words allowed after a verb, both inclusive.
struct Arity {
  size_t min, max;
};

const std::map<std::string, Arity, std::less<>>& Verbs() {
  static const std::map<std::string, Arity, std::less<>> verbs = {
      {"wait", {1, 1}},    {"frames", {1, 1}},     {"press", {2, 2}},      {"move", {2, 2}},
      {"release", {2, 2}}, {"tap", {1, 1}},        {"send", {2, 3}},       {"key", {1, 3}},
      {"background", {0, 0}}, {"foreground", {0, 0}}, {"pref", {2, 2}}, {"pref-delete", {1, 1}},
      {"print", {1, 1}},   {"where", {1, 1}},      {"dump", {0, 0}},       {"quit", {0, 0}}};
  return verbs;
}

// A script's name for a key and the key codes it stands for; shift+tab needs two.
struct KeyName {
  const char* name;
  std::vector<KeyCode> keys;
};

// The gamepad's B is the back key itself.
const std::vector<KeyName>& KeyNames() {
  static const std::vector<KeyName> names = {
      {"back", {KeyCode::Escape}},          {"space", {KeyCode::Space}},
      {"enter", {KeyCode::Return}},         {"left", {KeyCode::LeftArrow}},
      {"right", {KeyCode::RightArrow}},     {"up", {KeyCode::UpArrow}},
      {"down", {KeyCode::DownArrow}},       {"tab", {KeyCode::Tab}},
      {"shift+tab", {KeyCode::Shift, KeyCode::Tab}},
      {"pad-a", {KeyCode::GamepadA}},       {"pad-b", {KeyCode::Escape}},
      {"pad-start", {KeyCode::GamepadStart}}, {"pad-left", {KeyCode::GamepadLeft}},
      {"pad-right", {KeyCode::GamepadRight}}, {"pad-up", {KeyCode::GamepadUp}},
      {"pad-down", {KeyCode::GamepadDown}}};
  return names;
}

// Infinity and NaN are refused as well as text that does not parse, so the comparisons in
// CheckArgs work on finite values.
std::optional<double> Number(const std::string& s) {
  const auto v = ParseDecimal(s);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

bool IsNumber(const std::string& s, bool wholeOnly) {
  auto v = Number(s);
  if (!v) return false;
  // A whole number must also be written as one: "3" passes, "3.0" and "3e2" do not. The bound
  // keeps the value within the range of a 32-bit int.
  return !wholeOnly || (*v == std::floor(*v) && s.find_first_of(".eE") == std::string::npos &&
                        std::fabs(*v) < 2147483647.0);
}

// The checks a command's arguments need before it can run.
std::string CheckArgs(const ScriptCommand& c) {
  // Indexing a[0] and a[1] relies on ParseScriptLine having checked the argument count first.
  const auto& a = c.args;
  if (c.verb == "wait" && (!IsNumber(a[0], false) || *Number(a[0]) < 0))
    return "wait needs a number of seconds, not \"" + a[0] + "\"";
  if (c.verb == "frames" && (!IsNumber(a[0], true) || *Number(a[0]) < 0))
    return "frames needs a whole number, not \"" + a[0] + "\"";
  if ((c.verb == "press" || c.verb == "move" || c.verb == "release") &&
      (!IsNumber(a[0], false) || !IsNumber(a[1], false)))
    return c.verb + " needs two numbers X Y";
  if (c.verb == "key" && ScriptKeys(a[0]).empty())
    return "unknown key \"" + a[0] + "\" (" + ScriptKeyNames() + ")";
  // The verb table lets one to three arguments through, so the two-word form "key space hold" is
  // turned down here for want of its seconds.
  if (c.verb == "key" && a.size() > 1 && (a.size() != 3 || a[1] != "hold" || !IsNumber(a[2], false) || *Number(a[2]) < 0))
    return "key takes a name, then optionally hold and a number of seconds (key space hold 0.4)";
  // The quotes decide the type: 5 is a number and "5" is a text, while a bare word is neither.
  if (c.verb == "pref" && !IsQuoted(a[1]) && !IsNumber(a[1], true))
    return "pref needs a whole number or a quoted text, not " + a[1];
  return {};
}

}  // namespace

std::string ScriptError::Text() const {
  return "script error: line " + std::to_string(line) + ": " + message;
}

// The span points into the static key table, so it stays valid after the call; an empty one means
// the name is unknown.
std::span<const KeyCode> ScriptKeys(std::string_view name) {
  for (const KeyName& k : KeyNames())
    if (name == k.name) return k.keys;
  return {};
}

std::string ScriptKeyNames() {
  std::string all;
  for (const KeyName& k : KeyNames()) all += (all.empty() ? "" : ", ") + std::string(k.name);
  return all;
}

// The size check keeps a lone quote mark from counting as both the opening and the closing one.
bool IsQuoted(const std::string& w) { return w.size() >= 2 && w.front() == '"' && w.back() == '"'; }

std::string Unquote(const std::string& w) { return IsQuoted(w) ? w.substr(1, w.size() - 2) : w; }

bool SplitScriptLine(const std::string& line, std::vector<std::string>& words, std::string& err) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    char ch = line[i];
    if (ch == ' ' || ch == '\t' || ch == '\r') { ++i; continue; }
    // A # starts a comment only where a word would begin, so a#b stays one word.
    if (ch == '#') break;
    std::string word;
    if (ch == '"') {
      // Both quote marks are kept in the word for IsQuoted to find; this also lets an empty text
      // "" through as a word.
      word += '"';
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char q = line[i++];
        // A backslash adds the next character as it is, so \" puts a quote mark in the text
        // without ending it.
        if (q == '\\' && i < line.size()) { word += line[i++]; continue; }
        if (q == '"') { closed = true; break; }
        word += q;
      }
      if (!closed) return err = "unterminated quoted text", false;
      word += '"';
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return true;
}

std::optional<ScriptCommand> ParseScriptLine(const std::string& text, int lineNumber,
                                             std::optional<ScriptError>& error) {
  std::vector<std::string> words;
  std::string err;
  if (!SplitScriptLine(text, words, err)) {
    error = ScriptError{lineNumber, err};
    return std::nullopt;
  }
  // A blank or comment line gives no command and sets no error, so callers must look at the error
  // to tell it from a failure.
  if (words.empty()) return std::nullopt;
  ScriptCommand c{lineNumber, words[0], {words.begin() + 1, words.end()}};
  auto verb = Verbs().find(c.verb);
  if (verb == Verbs().end()) {
    error = ScriptError{lineNumber, "unknown command \"" + c.verb + "\""};
    return std::nullopt;
  }
  // Must come before CheckArgs, which reads arguments by position.
  if (c.args.size() < verb->second.min || c.args.size() > verb->second.max) {
    error = ScriptError{lineNumber, c.verb + ": wrong number of arguments"};
    return std::nullopt;
  }
  if (std::string problem = CheckArgs(c); !problem.empty()) {
    error = ScriptError{lineNumber, problem};
    return std::nullopt;
  }
  return c;
}

std::vector<ScriptCommand> ParseScript(const std::string& text, std::optional<ScriptError>& error) {
  std::vector<ScriptCommand> commands;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so reported numbers match the script's text, starting at
    // 1.
    ++number;
    auto c = ParseScriptLine(line, number, error);
    // Stops at the first error and returns the commands before it. The caller must pass an empty
    // error, since one already set would end the parse after the first line.
    if (error) return commands;
    if (c) commands.push_back(std::move(*c));
  }
  return commands;
}
