/*
 * Spawns the program with three pipes and drives it through them. A thread gathers standard error
 * into err_ under errMutex_, while standard output is read only when NextDump is called, with
 * unconsumed bytes kept in buffer_. WaitForExit and Quit reap the process and set pid_ to -1,
 * which tells the destructor that nothing is left to kill.
 */
#include "tests/support/LiveGame.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

LiveGame::LiveGame(const fs::path& dataDir, const std::vector<std::string>& extra) {
  std::vector<std::string> args = {SPINNER_BINARY, "--headless", "--seed", "1", "--data-dir", dataDir.string(),
                                   "--promo-url", "http://127.0.0.1:9/promo.json"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  // These pointers reach into the strings of args, so args must not change from here until the
  // spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
  // A pipe, not a file: a file size limit on the program would cut a file short.
  posix_spawn_file_actions_adddup2(&files, err[1], STDERR_FILENO);
  // The child drops the original descriptors once they are duplicated. If it kept in[1], its own
  // copy would stop its standard input from ever ending after CloseInput.
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&files, fd);
  // Writing past a file size limit raises SIGXFSZ; ignored, the write fails as on a full disk.
  auto previous = ::signal(SIGXFSZ, SIG_IGN);
  if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
  ::signal(SIGXFSZ, previous);
  // The parent then closes the child's ends too; otherwise reads of output and errors would not
  // see the end when the program exits.
  posix_spawn_file_actions_destroy(&files);
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  in_ = in[1];
  out_ = out[0];
  // Draining all the time keeps the program from blocking on a full error pipe. The thread owns
  // this descriptor and closes it.
  errReader_ = std::thread([this, fd = err[0]] {
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) {
      std::lock_guard<std::mutex> lock(errMutex_);
      err_.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
  });
}

LiveGame::~LiveGame() {
  // The kill comes before the join below, because the reader thread ends only when the program's
  // end of the error pipe closes.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (in_ >= 0) ::close(in_);
  ::close(out_);
  if (errReader_.joinable()) errReader_.join();
}

std::string LiveGame::Stderr() {
  std::lock_guard<std::mutex> lock(errMutex_);
  return err_;
}

bool LiveGame::StderrShows(const std::string& fragment) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The whole text is searched each time, so a fragment split between two reads is still found.
  while (Stderr().find(fragment) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void LiveGame::Send(const std::string& commands) {
  ssize_t n = ::write(in_, commands.data(), commands.size());
  (void)n;
}

std::optional<nlohmann::json> LiveGame::Dump(const std::string& commands) {
  // Commands need their own final newline: "a\n" sends "a\ndump\n", but "a" would send "adump\n".
  Send(commands + "dump\n");
  return NextDump();
}

std::optional<nlohmann::json> LiveGame::NextDump() {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    size_t end = buffer_.find('\n');
    if (end != std::string::npos) {
      // With exceptions off, a line that is not JSON parses to a discarded value, fails the object
      // test and is skipped.
      auto line = nlohmann::json::parse(buffer_.substr(0, end), nullptr, false);
      buffer_.erase(0, end + 1);
      if (line.is_object() && line.contains("prefs")) return line["prefs"];
      continue;
    }
    // The 20 seconds cover the whole call: after 3 seconds of other output, poll waits at most
    // 17000 ms.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{out_, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    char buf[4096];
    ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) return std::nullopt;
    buffer_.append(buf, static_cast<size_t>(n));
  }
}

void LiveGame::CloseInput() {
  ::close(in_);
  // Keeps the destructor from closing the same number again.
  in_ = -1;
}

void LiveGame::Signal(int signal) { ::kill(pid_, signal); }

std::optional<int> LiveGame::WaitForExit(std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    // WNOHANG gives 0 while the program runs. On a timeout pid_ stays set, so the wait can be
    // repeated.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

int LiveGame::Quit() {
  Send("quit\n");
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
