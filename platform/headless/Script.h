// The automation script: one command a line, "#" starts a comment. Parsing
// checks the command names, the argument counts and the numbers; what the
// arguments refer to is checked when the command runs.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"

struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;  // quoted texts keep their quotes, so "5" differs from 5
};

struct ScriptError {
  int line = 0;
  std::string message;
  std::string Text() const;  // "script error: line N: message"
};

// Splits one line into words; a quoted text ("a b", with \" and \\ escapes)
// is one word. False on an unterminated quote.
bool SplitScriptLine(const std::string& line, std::vector<std::string>& words, std::string& err);

// Parses one line; an empty or comment line gives no command.
std::optional<ScriptCommand> ParseScriptLine(const std::string& text, int lineNumber,
                                             std::optional<ScriptError>& error);

// Parses a whole script; stops at the first error.
std::vector<ScriptCommand> ParseScript(const std::string& text, std::optional<ScriptError>& error);

// The keys a `key NAME` presses together (shift+tab: Shift and Tab); empty
// for a name that is none. Every name, for messages: ScriptKeyNames().
std::span<const KeyCode> ScriptKeys(std::string_view name);
std::string ScriptKeyNames();

bool IsQuoted(const std::string& word);
std::string Unquote(const std::string& word);
