#include "platform/headless/ScriptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ScriptFile {
namespace {

std::string TooLarge(const std::string& name) {
  return name + " is larger than " + std::to_string(kMaxBytes / (1024 * 1024)) + " MiB";
}

// Reads up to one byte past the limit, so that a larger input is told apart
// from one of exactly the limit.
bool ReadBounded(int fd, const std::string& name, std::string& text, std::string& why) {
  text.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      why = "cannot read " + name + ": " + std::strerror(errno);
      return false;
    }
    text.append(buffer, static_cast<size_t>(n));
    if (static_cast<long long>(text.size()) > kMaxBytes) {
      why = TooLarge(name);
      return false;
    }
  }
}

}  // namespace

bool Read(const std::string& path, std::string& text, std::string& why) {
  if (path.empty()) {
    why = "no file named (a script file, or \"-\" for standard input)";
    return false;
  }
  if (path == "-") return ReadBounded(STDIN_FILENO, "standard input", text, why);
  // Opened without waiting, so that a named pipe with no writer is refused
  // rather than waited for; the checks are made on what was opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  if (!ok) why = "cannot read " + path + ": " + std::strerror(errno);
  else if (!S_ISREG(info.st_mode)) ok = false, why = path + " is not a regular file";
  else if (info.st_size > kMaxBytes) ok = false, why = TooLarge(path);
  else ok = ReadBounded(fd, path, text, why);
  ::close(fd);
  return ok;
}

}  // namespace ScriptFile
