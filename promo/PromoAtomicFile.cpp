/*
 * Replaces a file through POSIX calls: WriteFileAtomically fills a mkstemp file with WriteAll,
 * renames it over the target and then calls SyncFolder. Until the rename succeeds the old target
 * stays as it was. Fail reads errno, so it has to run before another call can change it.
 */
#include "promo/PromoAtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace Pexwick {
namespace {

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked, so done moves on by what was accepted and the loop
    // sends the rest.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The rename itself is durable only once the folder's entry is on disk.
void SyncFolder(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  // The suffix goes on the full path, which keeps both files in one folder; rename cannot cross
  // file systems.
  std::string pattern = path + ".tmp.XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return Fail(error, "cannot create a temporary file for " + path);
  // mkstemp creates the file for its owner only, hence fchmod. The chain stops at the first
  // failure, whose errno is saved before close can overwrite it.
  const bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int savedErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    errno = written ? errno : savedErrno;
    ::unlink(name.data());
    return Fail(error, "cannot write " + path);
  }
  if (::rename(name.data(), path.c_str()) != 0) {
    const int renameErrno = errno;
    ::unlink(name.data());
    errno = renameErrno;
    return Fail(error, "cannot replace " + path);
  }
  SyncFolder(path);
  return true;
}

}  // namespace Pexwick
