// The desktop opener receives the address as one argument, untouched: no shell
// interprets it. A stand-in xdg-open first on PATH records what it was given.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/desktop/UrlLauncher.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

class UrlLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "opener_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (dir / "args.tmp").string() << "\"\nmv \""
           << (dir / "args.tmp").string() << "\" \"" << (dir / "args").string() << "\"\n";
    script.close();
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    oldPath = path ? path : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(dir);
  }
  std::string Recorded() const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(dir / "args") && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::ifstream in(dir / "args");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path dir;
  std::string oldPath;
  const LogCapture log_;
};

TEST_F(UrlLauncherTest, AddressReachesTheOpenerAsOneUninterpretedArgument) {
  const std::string marker = (dir / "shell-ran").string();
  const std::string url = "https://a.example/?q=$(touch " + marker + ")&b=`touch " + marker + "`;touch " + marker;
  ASSERT_TRUE(UrlLauncher::Launch(url));
  EXPECT_EQ(Recorded(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(marker));
}

}  // namespace
