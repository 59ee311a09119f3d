/*
 * Takes a file's stamp from a single stat call and compares stored stamps with fresh ones.
 */
#include "platform/core/FileStamp.h"

#include <sys/stat.h>

FileStamp FileStamp::Of(const std::string& path) {
  struct stat st {};
  FileStamp stamp;
  // A failed stat gives the default stamp, so a file absent both times counts as unchanged.
  if (::stat(path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.size = st.st_size;
  stamp.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  stamp.fileNumber = st.st_ino;
  return stamp;
}

bool Unchanged(const std::vector<SourceFile>& files) {
  for (auto& f : files)
    if (!(FileStamp::Of(f.path) == f.stamp)) return false;
  return true;
}
