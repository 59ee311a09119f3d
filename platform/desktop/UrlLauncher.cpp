#include "platform/desktop/UrlLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstring>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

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
    std::thread([pid] {
      int status = 0;
      waitpid(pid, &status, 0);
    }).detach();
  } catch (const std::system_error& e) {
    // The address is on its way all the same; the finished opener stays
    // listed as a process until the game ends.
    Log::Warning(std::string("the opener of ") + url + " is not waited for: no thread (" + e.what() + ")");
  }
  return true;
}

}  // namespace UrlLauncher
