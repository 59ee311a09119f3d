/*
 * Runs the program through the shell and collects its results: output comes through a pipe, errors
 * go to a file in the test's folder.
 */
#include "tests/support/ProgramRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

fs::path FreshTestFolder(const std::string& prefix) {
  const fs::path dir = TestTempPath(prefix);
  // Clears what an earlier process with the same id may have left.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

ProgramRun RunHeadless(const fs::path& dir, const std::string& script, const std::string& options,
                       const std::string& environment) {
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before the program starts.
  std::ofstream(dir / "script.txt") << script;
  const std::string command = environment + " " + SPINNER_BINARY + " --headless --seed 1 --data-dir " +
                              (dir / "data").string() + " --script " + (dir / "script.txt").string() + " " +
                              options + " 2>" + (dir / "stderr.txt").string();
  ProgramRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  // Output is read to its end before pclose, so the program cannot stall on a full pipe.
  for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.out.append(buffer.data(), n);
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

std::string ReadTextFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> PrintedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // "a\n\nb\n" gives "a", "" and "b"; the final newline adds no empty line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
