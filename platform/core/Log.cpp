/*
 * Formats each message into one line and sends it to standard error, the log file and a capture
 * buffer, each with its own condition. All functions work on one shared state, which starts with
 * logging and standard error on and capture off. The file takes part only between OpenFile and
 * CloseFile.
 */
#include "platform/core/Log.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace Log {
namespace {

struct State {
  bool enabled = true;
  bool toStderr = true;
  bool capture = false;
  std::string captured;
  std::ofstream file;
};

// Built on first use, so lines logged while other files' statics are being set up already work.
State& state() {
  static State s;
  return s;
}

// Seconds since the program started, so that a player's log shows when
// things happened: "   12.345".
std::string SinceStart() {
  static const auto start = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  char text[32];
  std::snprintf(text, sizeof text, "%8.3f", seconds);
  return text;
}

// The clock starts with the program, not at its first line.
[[maybe_unused]] const bool kStartNoted = (SinceStart(), true);

const char* Tag(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "info";
}

}  // namespace

void Write(Level level, std::string_view text) {
  State& s = state();
  if (!s.enabled) return;
  std::string line = SinceStart() + " [" + Tag(level) + "] " + std::string(text) + "\n";
  if (s.toStderr) std::cerr << line;
  // Flushed line by line, so the file holds everything up to the last message if the program dies.
  if (s.file.is_open()) s.file << line << std::flush;
  if (s.capture) s.captured += line;
}

void Info(std::string_view text) { Write(Level::Info, text); }
void Warning(std::string_view text) { Write(Level::Warning, text); }
void Error(std::string_view text) { Write(Level::Error, text); }

bool OpenFile(const std::string& dataDir) {
  namespace fs = std::filesystem;
  State& s = state();
  // Closed first, so a second call moves aside a finished file.
  if (s.file.is_open()) s.file.close();
  std::error_code ec;
  // An error here is not reported by itself; it shows when the open below fails.
  fs::create_directories(dataDir, ec);
  fs::path path = fs::path(dataDir) / "spinner.log";
  if (fs::exists(path, ec)) fs::rename(path, fs::path(dataDir) / "spinner.log.1", ec);
  s.file.open(path, std::ios::out | std::ios::trunc);
  if (!s.file.is_open()) {
    // No file is open now, so this can reach only standard error and the capture.
    Warning("Log: cannot open " + path.string());
    return false;
  }
  return true;
}

void CloseFile() { state().file.close(); }
void SetEnabled(bool enabled) { state().enabled = enabled; }
bool IsEnabled() { return state().enabled; }
void SetStderr(bool enabled) { state().toStderr = enabled; }
// Switching capture off keeps the text gathered so far.
void SetCapture(bool enabled) { state().capture = enabled; }
const std::string& Captured() { return state().captured; }
void ClearCaptured() { state().captured.clear(); }
bool CapturedContains(std::string_view text) {
  return state().captured.find(text) != std::string::npos;
}

}  // namespace Log
