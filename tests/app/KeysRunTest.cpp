// Keys through the real program, as a player without a mouse plays: the ring
// moves along the main menu and Enter starts a game, a held Space flicks the
// spinner to its top speed and scores, the back key pauses, and the two new
// switches of the settings panel are stored for the next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRunTest.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kMain = "Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/";

class KeysRunTest : public ProgramRunTest {
 protected:
  KeysRunTest() : ProgramRunTest("spinner-keys-run") {}
};

TEST_F(KeysRunTest, TheMenuByKeysThenAHeldSpaceFlicksAndScores) {
  const std::string main = kMain;
  ProgramRun run = RunHeadless(dir_,
                               "wait 1.5\n"
                               "key enter\n"  // the ring appears on the privacy dialog's Accept
                               "print Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept\n"
                               "key enter\n"
                               "wait 1\n"
                               "key right\n"  // the ring comes back to the menu at Free spin, then moves
                               "print " + main + "TimedSpin\n"
                               "key left\n"
                               "print " + main + "FreeSpin\n"
                               "key enter\n"
                               "wait 3\n"
                               "key space hold 0.5\n"
                               "wait 3\n"
                               "print Canvas/HUD/ScoreHolder/ScoreText\n"
                               "key back\n"
                               "dump\n");
  ASSERT_EQ(run.status, 0) << Stderr();
  const auto printed = PrintedLines(run.out);
  ASSERT_EQ(printed.size(), 5u) << run.out;
  EXPECT_NE(printed[0].find("focused=1"), std::string::npos) << printed[0];
  EXPECT_NE(printed[1].find("focused=1"), std::string::npos) << printed[1];
  EXPECT_NE(printed[2].find("focused=1"), std::string::npos) << printed[2];
  std::smatch score;
  ASSERT_TRUE(std::regex_search(printed[3], score, std::regex(R"(text="(\d+)\")"))) << printed[3];
  EXPECT_GT(std::stoi(score[1]), 50) << "three seconds near the top speed";
  const auto dump = nlohmann::json::parse(printed[4]);
  EXPECT_EQ(dump["scene"], "GamePlay");
  EXPECT_EQ(dump["timeScale"], 0.0) << "the back key paused";
  EXPECT_GE(dump["globals"]["recordTopSpeed"].get<int>(), 660) << "the hardest flick reached the top speed";
}

TEST_F(KeysRunTest, TheSwitchesFlippedInTheSettingsAreThereInTheNextRun) {
  const std::string body = "Canvas/PopUps/PopUpSettings/AnimationHolder/Body/";
  ProgramRun first = RunHeadless(dir_,
                                 "wait 1.5\n"
                                 "tap Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept\n"
                                 "wait 1\n"
                                 "tap " + std::string(kMain) + "ButtonSettings\n"
                                 "wait 0.5\n"
                                 "tap " + body + "ButtonVibration\n"
                                 "tap " + body + "ButtonReduceMotion\n"
                                 "quit\n");
  ASSERT_EQ(first.status, 0) << Stderr();
  ProgramRun second = RunHeadless(dir_, "frames 2\ndump\n");
  ASSERT_EQ(second.status, 0) << Stderr();
  const auto dump = nlohmann::json::parse(second.out);
  EXPECT_EQ(dump["prefs"]["VibrationOn"], 0);
  EXPECT_EQ(dump["prefs"]["ReduceMotion"], 1);
  EXPECT_EQ(dump["globals"]["vibrationOn"], false);
  EXPECT_EQ(dump["globals"]["reduceMotion"], true);
}

}  // namespace
