// The whole program killed with SIGKILL at random moments of sessions that
// collect daily rewards and free coins and buy and equip skins, a few hundred
// times. After each kill the preference file must load as it is, hold at least
// the coins and skins the game had saved, and keep a valid "ShopItems" record.
//
// What the game had saved is read from its own output: every `dump` of the
// session follows an action that saves at once, so each dump line that came
// out before the kill shows a state that reached the disk. Rewards only add
// coins and buying turns coins into skins, so coins plus the price of every
// owned skin never falls, and an owned skin never goes back.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"
#include "shop/ShopCatalogue.h"
#include "tests/support/LogCapture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 200;
constexpr int kItems = 12;          // skins in the shop scene
constexpr int kInitialPrice = 500;  // the shop panel's setting
constexpr auto kTimeLimit = std::chrono::seconds(240);

const char* const kShop = "Canvas/Menus/ShopMain/AnimationHolder/Body/";

// A session of rewards and purchases; `arrows` steps the carousel to the skin to buy.
// Taps take two frames, the rest of its time is in its waits.
std::string Session(int arrows) {
  std::string s =
      "wait 1.5\n"
      "tap Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept\n"
      "wait 0.5\n"
      "tap Canvas/PopUps/DailyReward/AnimationHolder/Body/ButtonCollect\n"
      "wait 6\ndump\n"
      "tap Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/ButtonShop\n"
      "wait 6\n";
  for (int i = 0; i < arrows; ++i) s += std::string("tap ") + kShop + "ArrowRight\nwait 0.6\n";
  s += std::string("tap ") + kShop + "ButtonBuy\nwait 1\ndump\n";
  s += std::string("tap ") + kShop + "ButtonEquip\nwait 1\ndump\n";
  s += "tap Canvas/Menus/ShopMain/AnimationHolder/ButtonBack\nwait 2\n";
  for (int i = 0; i < 2; ++i) s += "tap Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/ButtonFreeCoins\nwait 8\ndump\n";
  return s + "quit\n";
}

// Coins and skins as the game stores them.
struct Saved {
  std::optional<int> coins;  // none until the balance was first stored
  std::string shopItems;     // empty until the shop first stored its record

  bool Owns(int item) const {
    if (shopItems.empty()) return false;
    auto fields = ShopCatalogue::SplitRecord(shopItems);
    return item < static_cast<int>(fields.size()) && fields[item] != "0";
  }
  long long Wealth() const {
    long long total = coins.value_or(0);
    for (int k = 0; k < kItems; ++k)
      if (Owns(k)) total += ShopCatalogue::PriceAt(k, kInitialPrice);
    return total;
  }
};

// Seconds of game time the session takes at 60 frames a second.
double SessionSeconds(const std::string& script) {
  double seconds = 0;
  std::istringstream in(script);
  std::string verb;
  double value = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    words >> verb;
    if (verb == "wait" && words >> value) seconds += value;
    if (verb == "tap") seconds += 2.0 / 60;
  }
  return seconds;
}

Saved FromPrefs(const nlohmann::json& prefs) {
  Saved s;
  if (prefs.contains("TotalCoins") && prefs["TotalCoins"].is_number_integer()) s.coins = prefs["TotalCoins"].get<int>();
  if (prefs.contains("ShopItems") && prefs["ShopItems"].is_string()) s.shopItems = prefs["ShopItems"].get<std::string>();
  return s;
}

// One sequence of runs on one data folder: each run starts from what the last left.
struct Lane {
  fs::path dir;
  int runs = 0;
  Saved known;  // the latest state the game is known to have saved
  pid_t pid = -1;
  int out = -1;
  std::string output;
  Clock::time_point killAt;
  bool killed = false;
  bool running = false;
  Clock::time_point startedAt;
  double gameSeconds = 0;

  // The cheapest skin not owned yet, so that each run tries to buy the next one.
  int NextSkin() const {
    for (int k = 1; k < kItems; ++k)
      if (!known.Owns(k)) return k;
    return 1;
  }
};

class CrashSoakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("spinner-soak-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override {
    PlayerPrefs::ResetForTests();
    fs::remove_all(root_);
  }

  // Starts the lane's next run with its output on a pipe, to be killed after a
  // random part of the time its session takes here (a little more, so that some
  // runs reach their end), or never.
  void Start(Lane& lane, bool kill) {
    const fs::path script = lane.dir / "script.txt";
    const std::string session = Session(lane.NextSkin());
    std::ofstream(script) << session;
    // A new day every run, so that the daily reward pays.
    char now[32];
    std::snprintf(now, sizeof now, "2024-01-%02d 10:00:00", 1 + lane.runs % 28);
    std::vector<std::string> args = {SPINNER_BINARY, "--headless", "--seed", std::to_string(lane.runs + 1),
                                     "--data-dir", (lane.dir / "data").string(), "--script", script.string(),
                                     "--now", now, "--promo-url", "http://127.0.0.1:9/promo.json"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (lane.dir / "stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addclose(&files, fds[0]);
    posix_spawn_file_actions_addclose(&files, fds[1]);
    ASSERT_EQ(posix_spawn(&lane.pid, argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    ::close(fds[1]);
    lane.out = fds[0];
    lane.output.clear();
    lane.killed = false;
    lane.running = true;
    lane.startedAt = Clock::now();
    lane.gameSeconds = SessionSeconds(session);
    lane.killAt = Clock::time_point::max();
    if (kill) {
      std::uniform_real_distribution<double> part(0, 1.15);
      const double seconds = part(rng_) * speed_ * lane.gameSeconds;
      lane.killAt = lane.startedAt + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    }
  }

  // Kills the runs whose moment has come, reads what they printed, and checks
  // the file of each run that ended. Returns once at least one run ended.
  void Pump(std::vector<Lane>& lanes) {
    for (;;) {
      std::vector<pollfd> polls;
      std::vector<Lane*> polled;
      auto wake = Clock::now() + std::chrono::seconds(1);
      for (Lane& lane : lanes) {
        if (!lane.running) continue;
        if (!lane.killed && Clock::now() >= lane.killAt) {
          ::kill(lane.pid, SIGKILL);
          lane.killed = true;
        }
        if (!lane.killed) wake = std::min(wake, lane.killAt);
        polls.push_back({lane.out, POLLIN, 0});
        polled.push_back(&lane);
      }
      const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now()).count();
      ::poll(polls.data(), polls.size(), static_cast<int>(std::max<long long>(0, wait)));
      bool ended = false;
      for (size_t i = 0; i < polls.size(); ++i) {
        if (!(polls[i].revents & (POLLIN | POLLHUP))) continue;
        char buf[4096];
        const ssize_t n = ::read(polls[i].fd, buf, sizeof buf);
        if (n > 0) {
          polled[i]->output.append(buf, static_cast<size_t>(n));
          continue;
        }
        Reap(*polled[i]);
        ended = true;
      }
      if (ended || HasFailure()) return;
    }
  }

  void Reap(Lane& lane) {
    ::close(lane.out);
    lane.running = false;
    int status = 0;
    ASSERT_EQ(::waitpid(lane.pid, &status, 0), lane.pid);
    const bool diedByKill = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    ASSERT_TRUE(diedByKill || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "run " << lane.runs << " of " << lane.dir << " ended with status " << status;
    if (diedByKill) ++kills_;
    // Runs that reach their end keep the pace up to date with the machine's load.
    if (!diedByKill) {
      const double pace = std::chrono::duration<double>(Clock::now() - lane.startedAt).count() / lane.gameSeconds;
      speed_ = speed_ > 0 ? (speed_ + pace) / 2 : pace;
    }
    Check(lane, !diedByKill);
    ++lane.runs;
  }

  // The states the run printed in whole lines before it ended.
  static std::vector<Saved> Dumped(const std::string& output) {
    std::vector<Saved> states;
    size_t start = 0;
    for (size_t end = output.find('\n'); end != std::string::npos; end = output.find('\n', start)) {
      auto line = nlohmann::json::parse(output.substr(start, end - start), nullptr, false);
      start = end + 1;
      if (line.is_object() && line.contains("prefs")) states.push_back(FromPrefs(line["prefs"]));
    }
    return states;
  }

  // The file after the run: loads cleanly, keeps what was saved, holds a valid record.
  void Check(Lane& lane, bool completed) {
    const std::vector<Saved> dumped = Dumped(lane.output);
    for (const Saved& s : dumped) lane.known = s;
    const fs::path file = lane.dir / "data" / "prefs.json";
    const std::string where = "run " + std::to_string(lane.runs) + " of " + lane.dir.string();
    if (!fs::exists(file)) {
      ASSERT_TRUE(lane.known.coins == std::nullopt && lane.known.shopItems.empty()) << where << ": the file is gone";
      return;
    }
    for (const auto& entry : fs::directory_iterator(lane.dir / "data"))
      if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++killedMidSave_;
    ASSERT_TRUE(PlayerPrefs::Open(file.string())) << where << ": the file did not load";
    for (const auto& entry : fs::directory_iterator(lane.dir / "data"))
      ASSERT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos) << where;
    const Saved onDisk = FromPrefs(PlayerPrefs::Snapshot());
    PlayerPrefs::ResetForTests();

    if (!onDisk.shopItems.empty()) {
      const auto built = ShopCatalogue::Build(onDisk.shopItems, kItems, kInitialPrice);
      EXPECT_FALSE(built.write) << where << ": \"ShopItems\" is not a whole record: " << onDisk.shopItems;
      EXPECT_TRUE(built.damagedFields.empty()) << where << ": " << onDisk.shopItems;
      EXPECT_EQ(std::count(onDisk.shopItems.begin(), onDisk.shopItems.end(), '3'), 1) << where << ": " << onDisk.shopItems;
    }
    for (int k = 0; k < kItems; ++k)
      EXPECT_TRUE(!lane.known.Owns(k) || onDisk.Owns(k))
          << where << ": skin " << k << " was saved as owned, the file has " << onDisk.shopItems;
    if (lane.known.coins) {
      ASSERT_TRUE(onDisk.coins.has_value()) << where << ": the coin balance is gone";
      EXPECT_GE(onDisk.Wealth(), lane.known.Wealth())
          << where << ": saved " << *lane.known.coins << " coins and " << lane.known.shopItems << ", the file has "
          << *onDisk.coins << " and " << onDisk.shopItems;
    }
    if (completed) {
      EXPECT_EQ(onDisk.coins, lane.known.coins) << where << ": the quit saved something else";
      EXPECT_EQ(onDisk.shopItems, lane.known.shopItems) << where;
    }
    if (onDisk.coins) lane.known = onDisk;  // the next run starts from this file
    ++checked_;
  }

  const LogCapture log_;
  fs::path root_;
  std::mt19937 rng_{20240611};
  double speed_ = 0;  // real seconds per second of game time, with every lane running
  int kills_ = 0;
  int checked_ = 0;
  int killedMidSave_ = 0;
};

TEST_F(CrashSoakTest, KilledAtRandomMomentsTheSavedCoinsAndSkinsStay) {
  const int laneCount = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 12u));
  std::vector<Lane> lanes(static_cast<size_t>(laneCount));
  for (int i = 0; i < laneCount; ++i) {
    lanes[i].dir = root_ / ("lane" + std::to_string(i));
    fs::create_directories(lanes[i].dir);
  }

  // A whole session in every lane first: how fast runs go here side by side,
  // and a quit that must save.
  for (Lane& lane : lanes) Start(lane, false);
  while (std::any_of(lanes.begin(), lanes.end(), [](const Lane& l) { return l.running; }) && !HasFailure())
    Pump(lanes);
  ASSERT_FALSE(HasFailure());
  for (const Lane& lane : lanes) {
    ASSERT_EQ(Dumped(lane.output).size(), 5u) << "the session did not run through in " << lane.dir;
    ASSERT_EQ(lane.known.coins, 600) << "the first session earns 500 coins";
  }

  const auto deadline = Clock::now() + kTimeLimit;
  while (kills_ < kKills && Clock::now() < deadline && !HasFailure()) {
    for (Lane& lane : lanes)
      if (!lane.running) Start(lane, true);
    Pump(lanes);
  }
  for (Lane& lane : lanes)
    if (lane.running) {
      ::kill(lane.pid, SIGKILL);
      ::close(lane.out);
      ::waitpid(lane.pid, nullptr, 0);
    }
  if (!HasFailure()) {
    EXPECT_GE(kills_, kKills) << "too slow a machine for the soak's time limit";
  }
  int runs = 0, skins = 0;
  for (const Lane& lane : lanes) {
    runs += lane.runs;
    for (int k = 1; k < kItems; ++k) skins += lane.known.Owns(k) ? 1 : 0;
  }
  std::printf("soak: %d runs in %d lanes, %d killed (%d during a save), %d files checked, %d skins bought\n",
              runs, laneCount, kills_, killedMidSave_, checked_, skins);
}

}  // namespace
