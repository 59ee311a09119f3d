#include "platform/desktop/UrlLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/core/Log.h"

extern char** environ;

namespace {

// Written by the reaping threads, read on the main thread.
struct Failures {
  std::mutex lock;
  std::vector<std::string> urls;
};

Failures& failures() {
  static Failures f;
  return f;
}

void Reap(pid_t pid, const std::string& url) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return;
  // xdg-open's own statuses: 0 opened; 1 to 4 a bad address, no such file,
  // no tool to open it, the opening failed.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  std::lock_guard<std::mutex> hold(failures().lock);
  failures().urls.push_back(url);
}

}  // namespace

namespace UrlLauncher {

bool Launch(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  // The opener's own chatter must not mix with the automation output.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, argv[0], &files, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&files);
  if (error != 0) {
    Log::Error("cannot start xdg-open for " + url + ": " + std::strerror(error));
    return false;
  }
  // Reaped off the main thread so that a slow opener never holds a frame.
  try {
    std::thread(Reap, pid, url).detach();
  } catch (const std::system_error& e) {
    // The address is on its way all the same; the finished opener stays
    // listed as a process until the game ends.
    Log::Warning(std::string("the opener of ") + url + " is not waited for: no thread (" + e.what() + ")");
  }
  return true;
}

std::vector<std::string> TakeFailures() {
  std::lock_guard<std::mutex> hold(failures().lock);
  return std::exchange(failures().urls, {});
}

}  // namespace UrlLauncher
