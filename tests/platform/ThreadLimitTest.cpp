// Starting a thread fails once the system's limit on threads is reached. Each
// part that starts one then does without it, and the program goes on. The
// limit is real: a child process of the test, under a user id of its own,
// is held to RLIMIT_NPROC (which on Linux counts threads).
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"
#include "platform/desktop/UrlLauncher.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/headless/StdinFeeder.h"
#include "platform/net/Http.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

rlim_t TasksOfThisProcess() {
  rlim_t count = 0;
  std::error_code ec;
  for (fs::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec)) ++count;
  return count;
}

class ThreadLimitTest : public TestEngine {
 protected:
  // Runs `body` in a child process that may have `spare` tasks besides its
  // threads, and says whether every expectation in it held (its failures
  // print as any other). Root is never held to the limit, so a child of root
  // takes a user id no other process has.
  bool HeldUnderThreadLimit(const std::function<void()>& body, rlim_t spare = 0) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      const uid_t own = 60000 + static_cast<uid_t>(::getppid() % 5000);
      if (::getuid() == 0 && (::setgid(own) != 0 || ::setuid(own) != 0)) ::_exit(3);
      // Root's child is alone under its id: its own threads (a sanitizer may
      // keep one) and the spare. Any other user may have more processes,
      // and only a limit of 0 holds.
      const rlim_t most = ::getuid() == own ? TasksOfThisProcess() + spare : 0;
      const rlimit limit{most, most};
      if (::setrlimit(RLIMIT_NPROC, &limit) != 0) ::_exit(4);
      try {
        body();
      } catch (...) {  // out of the child it would run the rest of the suite
        std::fputs("the child ended with an exception\n", stderr);
        ::_exit(5);
      }
      std::fflush(nullptr);
      ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  bool Root() const { return ::getuid() == 0; }
};

TEST_F(ThreadLimitTest, PreferencesAreWrittenInTheFrameWhenNoWriterThreadStarts) {
  const fs::path file = OpenOwnPrefsFile("spinner-thread-limit");
  EXPECT_TRUE(HeldUnderThreadLimit([&] {
    PlayerPrefs::SetBackgroundWrites(true);
    for (int coins : {730, 731}) {
      PlayerPrefs::SetInt("TotalCoins", coins);
      EXPECT_TRUE(PlayerPrefs::Save());
      EXPECT_NE(ReadTextFile(file).find(std::to_string(coins)), std::string::npos) << "on disk before Save returned";
    }
    const std::string log = Log::Captured();
    const auto warning = log.find("no thread for writing in the background");
    EXPECT_NE(warning, std::string::npos) << log;
    EXPECT_EQ(log.find("no thread for writing", warning + 1), std::string::npos) << "said once: " << log;
  }));
}

TEST_F(ThreadLimitTest, DownloadIsRefusedWithAnErrorLineWhenNoWorkerStarts) {
  EXPECT_TRUE(HeldUnderThreadLimit([&] {
    auto request = Http::GetText("http://127.0.0.1:9/descriptor.json");
    Http::Pump();
    EXPECT_EQ(request->Status(), HttpStatus::Failed);
    EXPECT_NE(request->Error().find("no thread for the download"), std::string::npos) << request->Error();
    EXPECT_TRUE(Logged("[error] download refused, no thread to make it")) << Log::Captured();
    EXPECT_EQ(Http::PendingCount(), 0u);
  }));
}

TEST_F(ThreadLimitTest, SoundsAreMadeOnTheMainThreadWhenNoPreparerStarts) {
  EXPECT_TRUE(HeldUnderThreadLimit([&] {
    AudioClip::PrepareInBackground();
    EXPECT_TRUE(Logged("sounds are made when first played")) << Log::Captured();
    const AudioClipRef clip = AudioClip::Named(Synth::Names().front());
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->pcm().samples.empty());
  }));
}

TEST_F(ThreadLimitTest, LiveControlStopsAsAScriptErrorWhenNoReaderStarts) {
  EXPECT_TRUE(HeldUnderThreadLimit([&] {
    std::ostringstream out;
    ScriptRunner runner(out, false);
    StdinFeeder feeder(false);
    feeder.Drain(runner);
    const ScriptStep step = runner.Next();
    EXPECT_EQ(step.kind, ScriptStep::Kind::Error);
    EXPECT_NE(step.error.find("standard input cannot be read: no thread to read it"), std::string::npos)
        << step.error;
  }));
}

// Room for the opener's process and no more: the opener starts, the thread
// that would wait for it does not.
TEST_F(ThreadLimitTest, AddressIsOpenedWhenNoThreadCanWaitForTheOpener) {
  if (!Root()) GTEST_SKIP() << "an exact limit needs a user id of the test's own (run as root)";
  const fs::path dir = FreshTestFolder("spinner-opener");
  std::ofstream(dir / "xdg-open") << "#!/bin/sh\nexit 0\n";
  fs::permissions(dir, fs::perms::all);
  fs::permissions(dir / "xdg-open", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
  const char* path = std::getenv("PATH");
  const std::string oldPath = path ? path : "";
  ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  EXPECT_TRUE(HeldUnderThreadLimit(
      [&] {
        EXPECT_TRUE(UrlLauncher::Launch("https://example.org/"));
        EXPECT_TRUE(Logged("the opener of https://example.org/ is not waited for: no thread")) << Log::Captured();
      },
      1));
  ::setenv("PATH", oldPath.c_str(), 1);
  fs::remove_all(dir);
}

}  // namespace
