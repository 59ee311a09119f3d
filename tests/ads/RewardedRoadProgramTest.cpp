// The free-coins road through the real program, as a player drives it: tap
// the main menu's free-coins button, watch the simulated video, and find the
// coins in the next run; and the no-internet panel of an offline device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// The privacy dialog greets the first arrival of every run: accepted first.
constexpr const char* kTapFreeCoins =
    "wait 1.5\n"
    "tap Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept\n"
    "tap Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/ButtonFreeCoins\n";

// Each run in a test uses the same folder, so what one run saves is there for the next. The folder
// goes away after the test.
class RewardedRoadProgramTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(dir_); }

  ProgramRun Play(const std::string& script, const std::string& options) {
    // The promotion address points back at this machine, so the runs do not depend on an outside
    // server.
    return RunHeadless(dir_, script, "--promo-url http://127.0.0.1:9/none " + options);
  }
  std::string Stderr() const { return ReadTextFile(dir_ / "stderr.txt"); }
  // The last line of the output, a dump.
  static nlohmann::json LastDump(const std::string& out) {
    // A dump begins with a brace at the start of a line, so the last such place is the newest
    // dump, and the +1 steps over the line break. When nothing was printed before it, the whole
    // output is the dump.
    const size_t start = out.rfind("\n{");
    return nlohmann::json::parse(start == std::string::npos ? out : out.substr(start + 1));
  }
  fs::path dir_ = FreshTestFolder("spinner-ads");
};

TEST_F(RewardedRoadProgramTest, FreeCoinsFromEachFirstReadyNetworkAreSavedForTheNextRun) {
  struct Row {
    const char* options;
    const char* network;
  };
  for (Row row : {Row{"--ads-fill D", "Network D"}, Row{"--ads-fill C --remote block_ad=true", "Network C"},
                  Row{"--ads-fill E --remote block_ad=true", "Network E"}}) {
    SCOPED_TRACE(row.options);
    // Each row must start from 100 coins. With the saved data left in place, the second row would
    // start at 350 and the check for 350 after another 250 would fail.
    fs::remove_all(dir_ / "data");
    ProgramRun run = Play(std::string(kTapFreeCoins) + "wait 6\ndump\n", row.options);
    ASSERT_EQ(run.status, 0) << Stderr();
    EXPECT_NE(Stderr().find(std::string("ads: showing Advertisement · ") + row.network), std::string::npos);
    nlohmann::json dump = LastDump(run.out);
    EXPECT_EQ(dump["globals"]["totalCoins"], 350);
    EXPECT_EQ(dump["prefs"]["TotalCoins"], 350);
    EXPECT_EQ(dump["prefs"]["ObjectToFind"], "AdsMain");
    // This run taps nothing, so its 350 coins can only come from what the first run saved.
    ProgramRun next = Play("frames 2\ndump\n", row.options);
    ASSERT_EQ(next.status, 0) << Stderr();
    EXPECT_EQ(LastDump(next.out)["globals"]["totalCoins"], 350);
  }
}

TEST_F(RewardedRoadProgramTest, SkippedVideoPaysNothing) {
  // The video is shown, but its outcome is a skip, so the starting 100 coins remain.
  ProgramRun run = Play(std::string(kTapFreeCoins) + "wait 6\ndump\n", "--ads-fill D --ads-reward skipped");
  ASSERT_EQ(run.status, 0) << Stderr();
  EXPECT_EQ(LastDump(run.out)["globals"]["totalCoins"], 100);
  EXPECT_NE(Stderr().find("The ad was skipped before reaching the end."), std::string::npos);
}

TEST_F(RewardedRoadProgramTest, OfflineTheNoInternetPanelIsShownAndNothingPaid) {
  // The panel and the hidden menus are printed one second after the tap. The dump comes six
  // seconds later, by when a video would have ended and paid, so 100 coins means that none was
  // played.
  ProgramRun run = Play(std::string(kTapFreeCoins) + "wait 1\nprint AdsPersistent/RewardedVideoCaller/NoInternetPanel\n"
                                                     "print Canvas/Menus\nwait 6\ndump\n",
                        "--offline");
  ASSERT_EQ(run.status, 0) << Stderr();
  EXPECT_NE(run.out.find("AdsPersistent/RewardedVideoCaller/NoInternetPanel active=1"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Canvas/Menus active=0"), std::string::npos) << run.out;
  EXPECT_NE(Stderr().find("Sorry,No Internet"), std::string::npos);
  EXPECT_EQ(LastDump(run.out)["globals"]["totalCoins"], 100);
}

}  // namespace
