// What tells one version of a file from the next without reading it: size,
// modification time and file number. Kept with what was made from a file, so
// a file rewritten since (an edit while the program runs, a test writing a
// new version) is read again. A rewrite that keeps the size within the file
// system's timestamp granularity goes unnoticed; the content files of a
// running game do not change at all.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct FileStamp {
  bool exists = false;
  int64_t size = 0;
  int64_t modifiedNs = 0;
  uint64_t fileNumber = 0;

  static FileStamp Of(const std::string& path);
  bool operator==(const FileStamp&) const = default;
};

struct SourceFile {
  std::string path;
  FileStamp stamp;
};

// True while every file still has the stamp it had when it was read.
bool Unchanged(const std::vector<SourceFile>& files);
