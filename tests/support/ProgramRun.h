// The real program run headless over a script, as the whole-program tests
// drive it: each test gets a folder of its own holding the script, the data
// folder and the program's standard error.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

struct ProgramRun {
  int status = -1;  // the exit status, -1 when the program did not exit normally
  std::string out;  // standard output
};

// An empty folder under the temporary directory named after `prefix`, the
// process and the running test, so parallel test processes never share one.
std::filesystem::path FreshTestFolder(const std::string& prefix);

// Writes `script` to dir/script.txt and runs the program headless with seed 1
// and its data in dir/data; standard error goes to dir/stderr.txt. `options`
// are added to the command line, `environment` ("NAME=value ...") before it.
ProgramRun RunHeadless(const std::filesystem::path& dir, const std::string& script, const std::string& options = "",
                       const std::string& environment = "");

// The whole file, empty when it cannot be read.
std::string ReadTextFile(const std::filesystem::path& path);

// The lines of what a program printed, one per command that printed.
std::vector<std::string> PrintedLines(const std::string& text);
