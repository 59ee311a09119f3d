// The engine's plain-text log: information, warning and error lines, each
// led by the seconds since the program started ("   12.345 [info] text").
// Lines go to standard error and to a log file in the data folder; the file is
// started afresh at each launch with the previous one kept beside it.
#pragma once
#include <string>
#include <string_view>

namespace Log {

enum class Level { Info, Warning, Error };

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(Level level, std::string_view text);

// Starts the log file DIR/spinner.log, keeping the last run's as spinner.log.1.
bool OpenFile(const std::string& dataDir);
void CloseFile();

// The global off switch (`DisableLog`): nothing is written while it is off.
void SetEnabled(bool enabled);
bool IsEnabled();

// Standard error output can be silenced on its own (benchmarks, quiet tests).
void SetStderr(bool enabled);

// Tests observe what was logged: every line since the last ClearCaptured().
void SetCapture(bool enabled);
const std::string& Captured();
void ClearCaptured();
bool CapturedContains(std::string_view text);

}  // namespace Log
