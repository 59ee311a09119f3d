// The menus through the real program and its automation interface: the
// settings switches across two runs, and a mode start to play and back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSettingsButton = "Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/ButtonSettings";
constexpr const char* kFreeSpin = "Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/FreeSpin";
// The privacy dialog greets the first arrival of every run; the menu waits behind it.
constexpr const char* kAcceptPrivacy = "tap Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept\n";
constexpr const char* kSettingsBody = "Canvas/PopUps/PopUpSettings/AnimationHolder/Body";

class MenuAutomationTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(dir_); }

  // The game's own content with a bare play scene of the test's, so the way
  // there and back is checked whatever the real play scene holds.
  void UseBarePlayScene() {
    const fs::path source = SPINNER_SOURCE_DIR;
    const fs::path content = dir_ / "content";
    fs::create_directories(content / "scenes");
    fs::create_directory_symlink(source / "assets", content / "assets");
    for (const auto& entry : fs::directory_iterator(source / "scenes"))
      if (entry.path().filename() != "GamePlay.json") fs::create_symlink(entry.path(), content / "scenes" / entry.path().filename());
    std::ofstream(content / "scenes" / "GamePlay.json")
        << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "MenuManager"}]}]})";
    env_ = "SPINNER_CONTENT_DIR=" + content.string() + " ";
  }

  // Runs the program headless over `script`; returns standard output.
  std::string Play(const std::string& script, const std::string& extra = "") {
    const ProgramRun run = RunHeadless(dir_, script, extra, env_);
    status_ = run.status;
    return run.out;
  }
  std::string File(const fs::path& path) const { return ReadTextFile(path); }
  fs::path dir_ = FreshTestFolder("spinner-menus-auto");
  std::string env_;
  int status_ = -1;
};

TEST_F(MenuAutomationTest, SwitchesTappedOffStayOffInTheNextRun) {
  std::string out = Play(std::string("wait 1.5\n") + kAcceptPrivacy + "tap " + kSettingsButton + "\nwait 0.5\n" +
                         "print Canvas/PopUps/PopUpSettings\n" + "tap " + kSettingsBody + "/ButtonSound\n" +
                         "tap " + kSettingsBody + "/ButtonMusic\n" + "tap " + kSettingsBody + "/ButtonClose\n" +
                         "wait 1.3\nprint Canvas/PopUps/PopUpSettings\nquit\n");
  ASSERT_EQ(status_, 0) << File(dir_ / "stderr.txt");
  auto lines = PrintedLines(out);
  ASSERT_EQ(lines.size(), 2u) << out;
  EXPECT_EQ(lines[0], "Canvas/PopUps/PopUpSettings active=1 state=Open");
  EXPECT_EQ(lines[1], "Canvas/PopUps/PopUpSettings active=0 state=Closed");

  auto dump = nlohmann::json::parse(Play("wait 1.5\ndump\n"));
  ASSERT_EQ(status_, 0) << File(dir_ / "stderr.txt");
  EXPECT_EQ(dump["scene"], "MainScene");
  EXPECT_EQ(dump["prefs"]["SoundOn"], 0);
  EXPECT_EQ(dump["prefs"]["MusicOn"], 0);
  EXPECT_EQ(dump["prefs"]["appStartedNumber"], 2);
}

TEST_F(MenuAutomationTest, FreeSpinCoversTheWayToPlayAndUncoversItOnArrivalThenBackAgain) {
  UseBarePlayScene();
  const fs::path analytics = dir_ / "analytics.txt";
  std::string out = Play(std::string("pref appStartedNumber 6\nwait 1.5\nprint Transition/Overlay\n") +
                             "print Canvas/PopUps/PopUpRate\n" + kAcceptPrivacy + "tap " + kFreeSpin + "\n" +
                             "print Transition/Overlay/AnimationHolder\n"
                             "wait 0.8\ndump\n"
                             "wait 0.3\ndump\nprint Transition/Overlay/AnimationHolder\n"
                             "wait 1\nprint Transition/Overlay\n"
                             // back to the menu the way the play scene goes
                             "send Transition PlayTransition\nprint Transition/Overlay/AnimationHolder\n"
                             "wait 1\nsend Canvas LoadScene \"MainScene\"\nframes 2\ndump\n"
                             "print Transition/Overlay/AnimationHolder\nwait 1\nprint Transition/Overlay\n"
                             // the return's interstitial comes first; the offer opens once it has closed
                             "wait 3\nprint Canvas/PopUps/PopUpRate\ndump\n",
                         "--analytics-file " + analytics.string());
  ASSERT_EQ(status_, 0) << File(dir_ / "stderr.txt");
  auto lines = PrintedLines(out);
  ASSERT_EQ(lines.size(), 13u) << out;
  EXPECT_EQ(lines[1], "Canvas/PopUps/PopUpRate active=0") << "never offered on the first arrival";
  lines.erase(lines.begin() + 1);
  EXPECT_EQ(lines[0], "Transition/Overlay active=0") << "no overlay on the way from the boot scene";
  EXPECT_NE(lines[1].find("active=1"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("state=TransitionArriving"), std::string::npos) << lines[1];
  EXPECT_EQ(nlohmann::json::parse(lines[2])["scene"], "MainScene") << "the load waits a second";
  EXPECT_EQ(nlohmann::json::parse(lines[3])["scene"], "GamePlay");
  EXPECT_NE(lines[4].find("state=TransitionDeparting"), std::string::npos) << lines[4];
  EXPECT_EQ(lines[5], "Transition/Overlay active=0") << "switched off by the departing animation's end";
  EXPECT_NE(lines[6].find("state=TransitionArriving"), std::string::npos) << lines[6];
  EXPECT_EQ(nlohmann::json::parse(lines[7])["scene"], "MainScene");
  EXPECT_NE(lines[8].find("state=TransitionDeparting"), std::string::npos) << "transitions stay allowed";
  EXPECT_EQ(lines[9], "Transition/Overlay active=0");
  EXPECT_EQ(lines[10].rfind("Canvas/PopUps/PopUpRate active=1", 0), 0u) << "offered on the return with a count of 7: " << lines[10];
  EXPECT_EQ(nlohmann::json::parse(lines[11])["prefs"]["appStartedNumber"], 0);
  EXPECT_EQ(File(analytics), "Game Mode Events#Game Mode Started#Free Spin\n");
}

}  // namespace
