// The headless game as a separate process under the test's hand: commands on
// its standard input, the `dump` lines read back from its standard output,
// its standard error gathered, and signals sent to it.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class LiveGame {
 public:
  // Started headless with seed 1 on `dataDir`, with `extra` arguments after.
  explicit LiveGame(const std::filesystem::path& dataDir, const std::vector<std::string>& extra = {});
  ~LiveGame();  // kills the program if it still runs
  pid_t pid() const { return pid_; }

  std::string Stderr();
  // Standard error comes through a pipe of its own: a line written before a
  // dump may still be on its way when the dump arrives.
  bool StderrShows(const std::string& fragment);

  void Send(const std::string& commands);
  // Sends the commands, then `dump`, and returns the prefs the game holds in memory.
  std::optional<nlohmann::json> Dump(const std::string& commands);
  // The prefs of the next `dump` line the game prints, whatever asked for it.
  std::optional<nlohmann::json> NextDump();
  // The end of the game's standard input.
  void CloseInput();
  void Signal(int signal);
  // The exit status once the program ends (-1 when a signal ended it), or
  // none when it has not ended within `limit`.
  std::optional<int> WaitForExit(std::chrono::seconds limit);
  // Sends `quit` and waits for the exit status.
  int Quit();

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffer_;
  std::thread errReader_;
  std::mutex errMutex_;
  std::string err_;
};
