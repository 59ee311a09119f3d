/*
 * Checks that `WriteFileAtomically` replaces a file as a whole and leaves no temporary file beside
 * it, and that `RemoveStaleTempFiles` clears leftovers of one target only. Every test works in a
 * new directory that `SetUp` creates and `TearDown` removes. A listing of that directory therefore
 * shows everything the calls left behind.
 */
#include "platform/prefs/AtomicFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps zero bytes and line ends as written. A missing file also reads as "", so the
// empty case relies on the directory listing to prove that the file exists.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> FileNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // Directory iteration has no defined order, so the names are sorted to be comparable with a
  // fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "atomic-XXXXXX").string();
    // `mkdtemp` writes the generated name over the X's in `pattern` itself, so `dir` can only be
    // set afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

// Each write fully replaces what was there: a shorter text leaves no old tail.
TEST_F(AtomicFileTest, EachWriteReplacesTheWholeFile) {
  const fs::path target = dir / "cache.json";
  // The length 7 is needed because the text holds a zero byte; without it the string would end
  // after "bin".
  const std::vector<std::string> contents = {"first, long content", "short", "", std::string("bin\0ary", 7)};
  for (const auto& bytes : contents) {
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(target.string(), bytes, &error)) << error;
    EXPECT_EQ(ReadFile(target), bytes);
    EXPECT_EQ(FileNames(dir), std::vector<std::string>{"cache.json"});
  }
}

TEST_F(AtomicFileTest, MissingFolderFailsWithAReason) {
  const fs::path target = dir / "absent" / "cache.json";
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(target.string(), "x", &error));
  EXPECT_NE(error.find((dir / "absent").string()), std::string::npos) << error;
  // The reason is optional: a null `error` must be accepted on the failing path too.
  EXPECT_FALSE(WriteFileAtomically(target.string(), "x", nullptr));
  EXPECT_TRUE(FileNames(dir).empty());
}

TEST_F(AtomicFileTest, StaleTempFilesOfThatTargetOnlyAreRemoved) {
  // Only names that begin with the target's own name plus ".tmp-" may go; the ".bad-" copy and the
  // other target's temporary file have to stay.
  for (const char* name : {"prefs.json", "prefs.json.tmp-123-0", "prefs.json.tmp-9-41", "prefs.json.bad-20240101-000000",
                           "other.json.tmp-123-0"}) {
    std::ofstream(dir / name) << name;
  }
  RemoveStaleTempFiles((dir / "prefs.json").string());
  EXPECT_EQ(FileNames(dir),
            (std::vector<std::string>{"other.json.tmp-123-0", "prefs.json", "prefs.json.bad-20240101-000000"}));
}

}  // namespace
