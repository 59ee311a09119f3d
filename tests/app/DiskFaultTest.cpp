// The whole program on a data folder that turns read-only or full while it
// runs: the save fails with an error line, the game goes on with what it holds
// in memory, the old file stays whole, and once the disk is writable again the
// next save goes through. The folder is a small tmpfs of its own where the
// machine lets the test mount one; otherwise the faults are injected (a file
// size limit on the program, or a folder without write permission).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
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
#include <string>
#include <vector>

#include "tests/support/LiveGame.h"
#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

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
