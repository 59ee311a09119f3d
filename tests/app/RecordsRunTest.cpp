// The speed readout and the personal records through the real program: a
// scripted game (a flick, a wait until rest, the end button), then a second
// run on the same data that lists the records in the main menu's panel.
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

// Both runs begin with this, since the privacy dialog greets every launch and would otherwise take
// the taps meant for the menu. It ends in a newline so that the next command can be appended
// directly.
constexpr const char* kToTheMenu =
    "wait 1.5\n"
    "tap Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept\n"
    "wait 0.5\n";

// Takes what stands between the quotes after text= in a printed line, so `text="0 RPM"` gives `0
// RPM`. A line without it gives a placeholder that fails the comparison readably. The backslash
// before the last quote keeps the raw string from ending there.
std::string TextOf(const std::string& printed) {
  std::smatch m;
  return std::regex_search(printed, m, std::regex(R"(text="([^"]*)\")")) ? m[1].str() : "(no text)";
}

class RecordsRunTest : public ProgramRunTest {
 protected:
  RecordsRunTest() : ProgramRunTest("spinner-records-run") {}
};

TEST_F(RecordsRunTest, AFlickLeftToRestIsRecordedAndTheNextRunListsIt) {
  // The first print comes half a second after the release, while the spinner still turns; the
  // second comes after a wait long enough for it to stop. Ending the game only then lets the spin
  // finish by itself.
  ProgramRun game = RunHeadless(dir_, std::string(kToTheMenu) +
                                          "tap Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/FreeSpin\n"
                                          "wait 3\n"
                                          "press 760 360\nmove 700 250\nrelease 640 200\n"
                                          "wait 0.5\n"
                                          "print Canvas/HUD/SpeedHolder/SpeedText\n"
                                          "wait 90\n"
                                          "print Canvas/HUD/SpeedHolder/SpeedText\n"
                                          "tap Canvas/HUD/ButtonEnd\n"
                                          "frames 2\n"
                                          "print Canvas/PopUps/PopUpGameOver/AnimationHolder/Body/ContentHolder/NewRecord\n"
                                          "dump\n");
  ASSERT_EQ(game.status, 0) << Stderr();
  const auto printed = PrintedLines(game.out);
  // Three prints and the dump, in script order; the indexes below rely on this count.
  ASSERT_EQ(printed.size(), 4u) << game.out;
  EXPECT_TRUE(std::regex_match(TextOf(printed[0]), std::regex("[1-6][0-9][0-9] RPM"))) << printed[0];
  EXPECT_EQ(TextOf(printed[1]), "0 RPM") << "at rest";
  EXPECT_NE(printed[2].find("active=0"), std::string::npos) << "a first game beats no record: " << printed[2];
  const auto prefs = nlohmann::json::parse(printed[3])["prefs"];
  EXPECT_EQ(prefs["RecordSpins"], 1);
  const int top = prefs["RecordTopSpeed"];
  EXPECT_GE(top, 100);
  // 4000 / 360 * 60 = 666.7 turns a minute, rounded up.
  EXPECT_LE(top, 667) << "the speed bound, 4000 degrees per second";
  const int longest = prefs["RecordLongestSpin"];
  EXPECT_GT(longest, 20);
  EXPECT_LT(longest, 90);
  // With a single spin the total time and the longest spin are the same; the tolerance of 1 leaves
  // room for rounding.
  EXPECT_NEAR(prefs["RecordSpinTime"].get<int>(), longest, 1) << "the one spin";
  EXPECT_GT(prefs["RecordRevolutions"].get<int>(), 10);

  const std::string panel = "Canvas/PopUps/PopUpRecords";
  const std::string rows = panel + "/AnimationHolder/Body/";
  // The same folder as the first run, so the values can only come from what that run saved. The
  // wait after the back key gives the panel time to close before its state is printed.
  ProgramRun next = RunHeadless(dir_, std::string(kToTheMenu) +
                                          "tap Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/ButtonRecords\n"
                                          "wait 1.5\n"
                                          "print " + rows + "TopSpeed/Value\n"
                                          "print " + rows + "LongestSpin/Value\n"
                                          "print " + rows + "Spins/Value\n"
                                          "print " + rows + "Revolutions/Value\n"
                                          "key back\n"
                                          "wait 1.5\n"
                                          "print " + panel + "\n"
                                          "dump\n");
  ASSERT_EQ(next.status, 0) << Stderr();
  const auto listed = PrintedLines(next.out);
  // Four values, the panel's state and the dump.
  ASSERT_EQ(listed.size(), 6u) << next.out;
  EXPECT_EQ(TextOf(listed[0]), std::to_string(top) + " RPM");
  EXPECT_NE(TextOf(listed[1]).find(" s"), std::string::npos) << listed[1];
  EXPECT_EQ(TextOf(listed[2]), "1");
  EXPECT_EQ(TextOf(listed[3]), std::to_string(prefs["RecordRevolutions"].get<int>()));
  // Searching backwards from position 0 matches only at the start of the line.
  EXPECT_EQ(listed[4].rfind(panel + " active=0", 0), 0u) << "the back key closed it: " << listed[4];
  const auto globals = nlohmann::json::parse(listed[5])["globals"];
  // No spin is made in this run, so the 1 was read from the store.
  EXPECT_EQ(globals["recordSpins"], 1) << "loaded at start";
  EXPECT_EQ(globals["recordTopSpeed"], top);
}

}  // namespace
