#include "platform/prefs/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

// The classic recipe: write a sibling temporary file, fsync it, rename it over
// the target (atomic within one folder), then fsync the folder so the rename
// itself survives a power cut. POSIX calls are used directly because the
// standard streams cannot fsync.

namespace {

namespace fs = std::filesystem;

constexpr const char* kTempMarker = ".tmp-";
constexpr int kMaxNameAttempts = 16;

std::string Describe(const char* what, const std::string& path, int err) {
  return std::string(what) + " " + path + ": " + std::strerror(err);
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// A name unique within this process (counter) and across processes (pid);
// O_EXCL guards against a leftover from an earlier process with the same pid.
int CreateTempFile(const std::string& path, std::string* tempPath, int* err) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
    *tempPath = path + kTempMarker + std::to_string(getpid()) + "-" + std::to_string(counter++);
    int fd = open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    *err = errno;
    if (*err != EEXIST) return -1;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view bytes, int* err) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *err = n < 0 ? errno : ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Fills the temporary file and closes it; on failure says why in *error.
bool FillTempFile(int fd, const std::string& tempPath, std::string_view bytes, std::string* error) {
  int err = 0;
  bool ok = WriteAll(fd, bytes, &err);
  if (!ok) SetError(error, Describe("cannot write", tempPath, err));
  if (ok && fsync(fd) != 0) {
    ok = false;
    SetError(error, Describe("cannot flush", tempPath, errno));
  }
  if (close(fd) != 0 && ok) {
    ok = false;
    SetError(error, Describe("cannot close", tempPath, errno));
  }
  return ok;
}

std::string FolderOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

bool SyncFolder(const std::string& path, std::string* error) {
  std::string folder = FolderOf(path);
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, Describe("cannot open folder", folder, errno));
    return false;
  }
  bool ok = fsync(fd) == 0;
  if (!ok) SetError(error, Describe("cannot flush folder", folder, errno));
  close(fd);
  return ok;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  std::string tempPath;
  int err = 0;
  int fd = CreateTempFile(path, &tempPath, &err);
  if (fd < 0) {
    SetError(error, Describe("cannot create", tempPath, err));
    return false;
  }
  if (!FillTempFile(fd, tempPath, bytes, error)) {
    unlink(tempPath.c_str());
    return false;
  }
  if (rename(tempPath.c_str(), path.c_str()) != 0) {
    SetError(error, Describe("cannot replace", path, errno));
    unlink(tempPath.c_str());
    return false;
  }
  // The new bytes are in place; a failed folder flush only weakens durability
  // against a power cut, but the caller should still hear of it.
  return SyncFolder(path, error);
}

void RemoveStaleTempFiles(const std::string& path) {
  fs::path target(path);
  std::string prefix = target.filename().string() + kTempMarker;
  std::error_code ec;
  fs::directory_iterator it(FolderOf(path), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (it->path().filename().string().rfind(prefix, 0) != 0) continue;
    std::error_code removeError;
    fs::remove(it->path(), removeError);
  }
}
