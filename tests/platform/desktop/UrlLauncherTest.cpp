// The desktop opener receives the address as one argument, untouched: no shell
// interprets it. A stand-in xdg-open first on PATH records what it was given.
// A desktop without an opener, and an opener that gives up, are told apart
// from one that opened the address.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/desktop/UrlLauncher.h"
#include "platform/core/Log.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

class UrlLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "opener_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    WriteOpener(0);
    const char* path = std::getenv("PATH");
    oldPath = path ? path : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    UrlLauncher::TakeFailures();
  }
  // The stand-in records its arguments, then ends with `status` (xdg-open's 3: no tool to open it).
  void WriteOpener(int status) {
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (dir / "args.tmp").string() << "\"\nmv \""
           << (dir / "args.tmp").string() << "\" \"" << (dir / "args").string() << "\"\nexit " << status << "\n";
    script.close();
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  }
  // The failures reported once the opener has had time to end.
  std::vector<std::string> FailuresAfterItEnds() {
    Recorded();
    std::vector<std::string> failed;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (failed.empty() && std::chrono::steady_clock::now() < end) {
      for (auto& url : UrlLauncher::TakeFailures()) failed.push_back(url);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return failed;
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

TEST_F(UrlLauncherTest, ADesktopWithoutAnOpenerCannotStartOne) {
  setenv("PATH", (dir / "empty").c_str(), 1);
  EXPECT_FALSE(UrlLauncher::Launch("https://a.example/"));
  EXPECT_TRUE(Log::CapturedContains("cannot start xdg-open for https://a.example/"));
}

// An opener that opened its address is never reported: launched first, it
// ends before the one that gives up, whose address alone is reported.
TEST_F(UrlLauncherTest, AnOpenerThatGivesUpIsReportedWhenItEnds) {
  for (int status : {3, 4}) {
    SCOPED_TRACE(status);
    fs::remove(dir / "args");
    WriteOpener(0);
    ASSERT_TRUE(UrlLauncher::Launch("https://opened.example/"));
    Recorded();
    fs::remove(dir / "args");
    WriteOpener(status);
    const std::string url = "market://details?id=com.example." + std::to_string(status);
    ASSERT_TRUE(UrlLauncher::Launch(url)) << "it started";
    EXPECT_EQ(FailuresAfterItEnds(), std::vector<std::string>{url});
  }
}

}  // namespace
