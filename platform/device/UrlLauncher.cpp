#include "platform/device/UrlLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace UrlLauncher {

bool Launch(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Error("cannot start xdg-open for " + url + ": " + std::strerror(error));
    return false;
  }
  // Reaped off the main thread so that a slow opener never holds a frame.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace UrlLauncher
