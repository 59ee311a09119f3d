// The whole program on a data folder that turns read-only or full while it
// runs: the save fails with an error line, the game goes on with what it holds
// in memory, the old file stays whole, and once the disk is writable again the
// next save goes through. The folder is a small tmpfs of its own where the
// machine lets the test mount one; otherwise the faults are injected (a file
// size limit on the program, or a folder without write permission).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ProgramRun.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The headless game under live control: commands on its standard input, the
// `dump` lines read back from its standard output.
class LiveGame {
 public:
  explicit LiveGame(const fs::path& dataDir) {
    std::vector<std::string> args = {SPINNER_BINARY, "--headless", "--seed", "1", "--data-dir", dataDir.string(),
                                     "--promo-url", "http://127.0.0.1:9/promo.json"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
    // A pipe, not a file: a file size limit on the program would cut a file short.
    posix_spawn_file_actions_adddup2(&files, err[1], STDERR_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&files, fd);
    // Writing past a file size limit raises SIGXFSZ; ignored, the write fails as on a full disk.
    auto previous = ::signal(SIGXFSZ, SIG_IGN);
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    ::signal(SIGXFSZ, previous);
    posix_spawn_file_actions_destroy(&files);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    in_ = in[1];
    out_ = out[0];
    errReader_ = std::thread([this, fd = err[0]] {
      char buf[4096];
      for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) {
        std::lock_guard<std::mutex> lock(errMutex_);
        err_.append(buf, static_cast<size_t>(n));
      }
      ::close(fd);
    });
  }
  ~LiveGame() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(in_);
    ::close(out_);
    if (errReader_.joinable()) errReader_.join();
  }
  pid_t pid() const { return pid_; }

  std::string Stderr() {
    std::lock_guard<std::mutex> lock(errMutex_);
    return err_;
  }
  // Standard error comes through a pipe of its own: a line written before a
  // dump may still be on its way when the dump arrives.
  bool StderrShows(const std::string& fragment) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Stderr().find(fragment) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  void Send(const std::string& commands) {
    ssize_t n = ::write(in_, commands.data(), commands.size());
    (void)n;
  }

  // Sends the commands, then `dump`, and returns the prefs the game holds in memory.
  std::optional<nlohmann::json> Dump(const std::string& commands) {
    Send(commands + "dump\n");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      size_t end = buffer_.find('\n');
      if (end != std::string::npos) {
        auto line = nlohmann::json::parse(buffer_.substr(0, end), nullptr, false);
        buffer_.erase(0, end + 1);
        if (line.is_object() && line.contains("prefs")) return line["prefs"];
        continue;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{out_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
      char buf[4096];
      ssize_t n = ::read(out_, buf, sizeof buf);
      if (n <= 0) return std::nullopt;
      buffer_.append(buf, static_cast<size_t>(n));
    }
  }

  int Quit() {
    Send("quit\n");
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffer_;
  std::thread errReader_;
  std::mutex errMutex_;
  std::string err_;
};

// One way for the disk to fail: set up under the folder, then broken and repaired while the game runs.
struct DiskFault {
  const char* name;
  bool (*Break)(const fs::path& dir, pid_t game);
  void (*Repair)(const fs::path& dir, pid_t game);
};

bool mounted = false;  // the data folder is a tmpfs of the test's own

bool CanWriteIn(const fs::path& dir) {
  const fs::path probe = dir / ".probe";
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

const DiskFault kFaults[] = {
    {"ReadOnly",
     // The game keeps its log open for writing, which forbids remounting the
     // tmpfs read-only; a read-only view of it laid over the same path does it.
     [](const fs::path& dir, pid_t) {
       if (mounted)
         return ::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                ::mount(nullptr, dir.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
       ::chmod(dir.c_str(), 0555);
       return !CanWriteIn(dir);  // a privileged test writes anyway
     },
     [](const fs::path& dir, pid_t) {
       if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
       else ::chmod(dir.c_str(), 0755);
     }},
    {"Full",
     [](const fs::path& dir, pid_t game) {
       if (!mounted) {
         rlimit tiny{64, RLIM_INFINITY};
         return ::prlimit(game, RLIMIT_FSIZE, &tiny, nullptr) == 0;
       }
       std::ofstream filler(dir / "filler", std::ios::binary);
       const std::string block(4096, 'x');
       while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
       return true;
     },
     [](const fs::path& dir, pid_t game) {
       if (mounted) fs::remove(dir / "filler");
       rlimit none{RLIM_INFINITY, RLIM_INFINITY};
       if (!mounted) ::prlimit(game, RLIMIT_FSIZE, &none, nullptr);
     }},
};

void PrintTo(const DiskFault& fault, std::ostream* out) { *out << fault.name; }

class DiskFaultTest : public ::testing::TestWithParam<DiskFault> {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("spinner-disk-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    data_ = root_ / "data";
    fs::create_directories(data_);
    mounted = ::mount("tmpfs", data_.c_str(), "tmpfs", 0, "size=1m") == 0;
  }
  void TearDown() override {
    if (mounted) ::umount2(data_.c_str(), MNT_DETACH);
    ::chmod(data_.c_str(), 0755);
    fs::remove_all(root_);
  }
  // The coins in the file on disk; none when it is missing or not whole.
  std::optional<int> CoinsOnDisk() const {
    auto file = nlohmann::json::parse(ReadTextFile(data_ / "prefs.json"), nullptr, false);
    if (!file.is_object() || !file.contains("TotalCoins")) return std::nullopt;
    return file["TotalCoins"].value("value", -1);
  }
  fs::path root_;
  fs::path data_;
};

TEST_P(DiskFaultTest, SaveFailsWithAnErrorLineThenSucceedsOnceTheDiskIsBack) {
  LiveGame game(data_);
  ASSERT_GT(game.pid(), 0);
  // Going to the background saves the store.
  ASSERT_TRUE(game.Dump("pref TotalCoins 700\nbackground\nforeground\n")) << game.Stderr();
  ASSERT_EQ(CoinsOnDisk(), 700);
  const std::string saved = ReadTextFile(data_ / "prefs.json");

  if (!GetParam().Break(data_, game.pid())) {
    GetParam().Repair(data_, game.pid());
    GTEST_SKIP() << GetParam().name << " cannot be produced here";
  }
  auto during = game.Dump("pref TotalCoins 950\nbackground\nforeground\n");
  const std::string afterFault = ReadTextFile(data_ / "prefs.json");
  GetParam().Repair(data_, game.pid());

  ASSERT_TRUE(during) << "the game stopped answering: " << game.Stderr();
  EXPECT_EQ((*during)["TotalCoins"], 950) << "the game runs on with its memory";
  EXPECT_TRUE(game.StderrShows("[error] PlayerPrefs: save failed: ")) << game.Stderr();
  EXPECT_EQ(afterFault, saved) << "the old file stays whole";
  for (const auto& entry : fs::directory_iterator(data_))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();

  ASSERT_TRUE(game.Dump("background\nforeground\n")) << game.Stderr();
  EXPECT_EQ(CoinsOnDisk(), 950) << "the next save goes through";
  EXPECT_EQ(game.Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, DiskFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
