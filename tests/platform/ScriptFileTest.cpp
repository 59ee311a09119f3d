/*
 * Checks that a script file is read whole up to a size limit and that anything else is refused
 * with a reason, using real files, a pipe and a device. Each test works in a fresh folder that
 * TearDown removes.
 */
#include "platform/headless/ScriptFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

class ScriptFileTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(dir_); }
  // Makes an empty file and then stretches it; the added bytes read as zeros, so nothing large has
  // to be written.
  std::string Sized(const char* name, long long bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path).close();
    fs::resize_file(path, static_cast<uintmax_t>(bytes));
    return path;
  }
  fs::path dir_ = FreshTestFolder("spinner-scriptfile");
};

TEST_F(ScriptFileTest, ReadsARegularFileUpToTheLimit) {
  std::ofstream(dir_ / "a.txt") << "wait 1\nquit\n";
  std::string text, why;
  ASSERT_TRUE(ScriptFile::Read((dir_ / "a.txt").string(), text, why)) << why;
  EXPECT_EQ(text, "wait 1\nquit\n");
  // The limit itself is still allowed. Reusing text also shows that a read replaces its content:
  // the 12 characters from before would otherwise add to the size.
  ASSERT_TRUE(ScriptFile::Read(Sized("full.txt", ScriptFile::kMaxBytes), text, why)) << why;
  EXPECT_EQ(static_cast<long long>(text.size()), ScriptFile::kMaxBytes);
}

TEST_F(ScriptFileTest, RefusesWhatIsNoScriptFileWithoutWaiting) {
  const std::string pipe = (dir_ / "pipe").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::string path;
    std::string says;
  } cases[] = {
      {"", "no file named"},
      {Sized("big.txt", ScriptFile::kMaxBytes + 1), "big.txt is larger than 4 MiB"},
      {dir_.string(), "is not a regular file"},
      {"/dev/zero", "/dev/zero is not a regular file"},
      {pipe, "pipe is not a regular file"},  // no writer: opening must not wait for one
      {(dir_ / "none.txt").string(), "cannot read"},
  };
  for (const auto& c : cases) {
    std::string text, why;
    EXPECT_FALSE(ScriptFile::Read(c.path, text, why)) << c.path;
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
}

}  // namespace
