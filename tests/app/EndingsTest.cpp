// How the program ends when nobody types `quit`: a signal (Ctrl+C, a polite
// kill, the terminal closing) or the end of standard input. The game always
// quits as on `quit` and saves; a script cut short says so and exits 128 +
// the signal, so that whoever ran it can tell.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/LiveGame.h"
#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

struct Ending {
  const char* name;
  bool script;  // commands from a script file, else live on standard input
  int signal;   // 0: the end of standard input
  int status;
  const char* says;  // on standard error, "" for nothing to say
};

void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }

const Ending kEndings[] = {
    {"InterruptLive", false, SIGINT, 0, ""},
    {"TerminateLive", false, SIGTERM, 0, ""},
    {"HangUpLive", false, SIGHUP, 0, ""},
    {"EndOfInputLive", false, 0, 0, ""},
    {"TerminateScript", true, SIGTERM, 128 + SIGTERM, "script stopped by SIGTERM before its end"},
    {"HangUpScript", true, SIGHUP, 128 + SIGHUP, "script stopped by SIGHUP before its end"},
    {"InterruptScript", true, SIGINT, 128 + SIGINT, "script stopped by SIGINT before its end"},
};

class EndingsTest : public ::testing::TestWithParam<Ending> {
 protected:
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_ = FreshTestFolder("spinner-endings");
};

TEST_P(EndingsTest, TheGameQuitsAndSaves) {
  const Ending& e = GetParam();
  std::vector<std::string> extra;
  if (e.script) {
    // Far more frames than the test waits for: only the signal ends it.
    std::ofstream(dir_ / "script.txt") << "pref TotalCoins 777\nframes 1\ndump\nwait 1000000\n";
    extra = {"--script", (dir_ / "script.txt").string()};
  }
  LiveGame game(dir_ / "data", extra);
  ASSERT_GT(game.pid(), 0);
  auto held = e.script ? game.NextDump() : game.Dump("pref TotalCoins 777\n");
  ASSERT_TRUE(held) << game.Stderr();
  ASSERT_EQ((*held)["TotalCoins"], 777);

  if (e.signal) game.Signal(e.signal);
  else game.CloseInput();
  const std::optional<int> status = game.WaitForExit(std::chrono::seconds(60));
  ASSERT_TRUE(status) << "still running: " << game.Stderr();
  EXPECT_EQ(*status, e.status) << game.Stderr();
  if (*e.says) EXPECT_TRUE(game.StderrShows(e.says)) << game.Stderr();
  else EXPECT_EQ(game.Stderr().find("script stopped"), std::string::npos) << game.Stderr();

  auto saved = nlohmann::json::parse(ReadTextFile(dir_ / "data" / "prefs.json"), nullptr, false);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["TotalCoins"]["value"], 777) << "saved on the way out";
}

INSTANTIATE_TEST_SUITE_P(Ways, EndingsTest, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
