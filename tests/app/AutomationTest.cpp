// The automation interface end to end, through the real program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// Tests here write a script of newline-separated commands, run the real program on it, and judge
// the run by its exit status, its output and the files it leaves. Play hands over the fixture's
// own folder, so a second Play in the same test starts from what the first one stored. The
// statuses tell outcomes apart: 0 for a script that ran, 2 for a script error and 1 when there is
// no scene to start. Two tests build a shell command instead, one to keep standard input streaming
// and one to pass a bad flag.
class AutomationTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(dir_); }

  ProgramRun Play(const std::string& script, const std::string& extra = "") { return RunHeadless(dir_, script, extra); }
  std::string Stderr() const { return ReadTextFile(dir_ / "stderr.txt"); }
  fs::path dir_ = FreshTestFolder("spinner-auto");
};

TEST_F(AutomationTest, PrefsAtTheTopActAsStoredDataAndDumpShowsThem) {
  // The escaped quotes reach the script, so the value with a space in it arrives as one argument.
  ProgramRun run = Play("pref TotalCoins 730\npref VremeQuit \"x y\"\nframes 3\ndump\n");
  ASSERT_EQ(run.status, 0) << Stderr();
  // Standard output has to be a single JSON document: parse throws on anything before or after it,
  // which fails the test.
  auto dump = nlohmann::json::parse(run.out);
  EXPECT_EQ(dump["scene"], "Splash");
  EXPECT_EQ(dump["timeScale"], 1.0);
  EXPECT_EQ(dump["prefs"]["TotalCoins"], 730);
  EXPECT_EQ(dump["prefs"]["VremeQuit"], "x y");
  EXPECT_EQ(dump["globals"]["totalCoins"], 730) << "loaded when the progress object was created";
}

TEST_F(AutomationTest, QuitSavesTheStoreAndTheNextRunReadsIt) {
  ASSERT_EQ(Play("pref HiScore 42\npref-delete Nothing\nframes 1\nquit\nframes 100\n").status, 0);
  // This script sets no preference, so the 42 checked below can only come from what the first run
  // left in the shared folder.
  ProgramRun second = Play("frames 2\ndump\n");
  ASSERT_EQ(second.status, 0) << Stderr();
  auto dump = nlohmann::json::parse(second.out);
  EXPECT_EQ(dump["prefs"]["HiScore"], 42);
  EXPECT_EQ(dump["globals"]["hiScore"], 42);
}

TEST_F(AutomationTest, PrintDescribesAnObjectByNamePathOrType) {
  ProgramRun run = Play("frames 2\nprint GlobalVariables\nprint /GlobalVariables\nprint @GlobalVariables\n");
  ASSERT_EQ(run.status, 0) << Stderr();
  EXPECT_EQ(run.out,
            "GlobalVariables active=1\nGlobalVariables active=1\nGlobalVariables active=1\n");
}

// where prints the point tap presses: pressing it by hand opens the same control.
TEST_F(AutomationTest, WhereGivesThePointThatTapPresses) {
  const std::string accept = "Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept";
  // The second command succeeds and the third fails, so one run gives both a point on standard
  // output and an error on standard error.
  ProgramRun located = Play("wait 10\nwhere " + accept + "\nwhere GlobalVariables\n");
  EXPECT_EQ(located.status, 2) << "an object with no place on screen is an error";
  EXPECT_NE(Stderr().find("script error: line 3: cannot find GlobalVariables on screen"), std::string::npos) << Stderr();
  float x = 0, y = 0;
  // Output that is not a number leaves x and y at 0, and the two assertions below then stop the
  // test before a meaningless point is pressed.
  std::istringstream(located.out) >> x >> y;
  ASSERT_GT(x, 0) << located.out;
  ASSERT_GT(y, 0) << located.out;
  std::ostringstream byHand;
  // The same wait of 10 as in the first script brings the dialog to the same stage before the
  // press. The stream writes six significant digits, so 1234.567 would be sent as 1234.57.
  byHand << "wait 10\npress " << x << ' ' << y << "\nrelease " << x << ' ' << y << "\nwait 1\nprint "
         << "Canvas/PopUps/PrivacyDialog/Dialog\n";
  ProgramRun pressed = Play(byHand.str());
  ASSERT_EQ(pressed.status, 0) << Stderr();
  EXPECT_EQ(pressed.out, "Canvas/PopUps/PrivacyDialog/Dialog active=0\n") << "the dialog was accepted and closed";
}

TEST_F(AutomationTest, DumpShowsTextThatIsNotUtf8AsReplacementCharacters) {
  ProgramRun run = Play("pref Name \"\xff\xfe\"\nframes 1\ndump\nquit\n");
  ASSERT_EQ(run.status, 0) << Stderr();
  // With exceptions turned off, bad JSON gives a discarded value that is not an object, so the
  // next line fails and shows the raw output.
  auto dump = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_TRUE(dump.is_object()) << run.out;
  // Neither 0xFF nor 0xFE can occur in UTF-8. Each becomes its own U+FFFD, which is EF BF BD in
  // UTF-8, so two bad bytes come out as six.
  EXPECT_EQ(dump["prefs"]["Name"], "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// A first start as a player makes it, with nothing wrong: the main menu, its
// promotion views and a free game. Nothing in it is an error; each log line
// says when it was written.
TEST_F(AutomationTest, ADefaultRunLogsNoErrorAndTheTimeOfEachLine) {
  ProgramRun run = Play(
      "wait 1.5\n"
      "tap Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept\n"
      "wait 0.5\n"
      "tap Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/FreeSpin\n"
      "wait 3\nquit\n");
  ASSERT_EQ(run.status, 0) << Stderr();
  const std::string log = ReadTextFile(dir_ / "data" / "spinner.log");
  EXPECT_NE(log.find("Scene loaded: GamePlay"), std::string::npos) << log;
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
  const std::string noAddress = "no promotion address (--promo-url); the built-in list is shown";
  ASSERT_NE(log.find(noAddress), std::string::npos) << log;
  // The second search starts one character past the first hit, so it finds nothing exactly when
  // the message was logged once.
  EXPECT_EQ(log.find(noAddress, log.find(noAddress) + 1), std::string::npos) << "told once:\n" << log;

  // A line such as "  1.500 [info] text" matches: optional padding, seconds with three decimals,
  // then a level. regex_match must cover the whole line, so a blank line or a message that runs
  // over two lines fails.
  const std::regex timed(R"(^ *(\d+\.\d{3}) \[(info|warning|error)\] .*)");
  double previous = 0;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, timed)) << line;
    const double seconds = std::stod(m[1]);
    // Equal times are allowed, since two lines can be written within the same millisecond.
    EXPECT_GE(seconds, previous) << line;
    previous = seconds;
  }
}

struct Failing {
  const char* script;
  // Kept as text because the test joins it to the end of "script error: line ".
  const char* line;
  const char* says = "";  // also on standard error
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Failing. It makes a failed case show its script instead of raw bytes.
void PrintTo(const Failing& failing, std::ostream* out) { *out << failing.script; }

// WithParamInterface adds GetParam to the existing fixture; TestWithParam would bring in a second
// ::testing::Test base.
class AutomationErrors : public AutomationTest, public ::testing::WithParamInterface<Failing> {};

TEST_P(AutomationErrors, StopWithExitStatusTwoAndTheLineNumber) {
  ProgramRun run = Play(GetParam().script);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(Stderr().find(std::string("script error: line ") + GetParam().line), std::string::npos)
      << Stderr();
  EXPECT_NE(Stderr().find(GetParam().says), std::string::npos) << Stderr();
}

INSTANTIATE_TEST_SUITE_P(Cases, AutomationErrors,
                         ::testing::Values(Failing{"frames 1\nfly away\n", "2"},
                                           Failing{"frames 1\nprint Nobody\n", "2"},
                                           Failing{"frames 2\n\nsend GlobalVariables NoSuchOp\n", "3"},
                                           Failing{"frames 2\ntap Nobody\n", "2"},
                                           Failing{"frames 2\nsend GlobalVariables DisableLog\n", "2",
                                                   "operation DisableLog needs an argument, a quoted text"},
                                           Failing{"frames 2\nsend GlobalVariables DisableLog 3\n", "2",
                                                   "DisableLog cannot take that argument; it needs a quoted text"},
                                           Failing{"frames 2\nsend GlobalVariables NoSuchOp 3\n", "2",
                                                   "GlobalVariables has no operation NoSuchOp"}));

// With no scene to run the program stops at once with a line saying why,
// instead of running an empty world that reads as a success.
TEST_F(AutomationTest, MissingOrEmptySceneListStopsWithAnErrorLine) {
  const char* lists[] = {nullptr, "", "{\"scenes\": []}", "{\"scenes\": [5]}", "{\"scenes\": "};
  for (const char* list : lists) {
    SCOPED_TRACE(list ? list : "(no file)");
    const fs::path content = dir_ / "content";
    fs::remove_all(content);
    fs::create_directories(content / "scenes");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program starts. A null entry leaves the file out altogether.
    if (list) std::ofstream(content / "scenes" / "scenes.json") << list;
    ProgramRun run = RunHeadless(dir_, "frames 2\ndump\n", "", "SPINNER_CONTENT_DIR=" + content.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "") << "nothing ran";
    EXPECT_NE(Stderr().find("cannot start: the scene list " + (content / "scenes" / "scenes.json").string() +
                            " names no scene"),
              std::string::npos)
        << Stderr();
  }
}

// Live control, with input still streaming in when `quit` ends the program:
// the reader thread, left running, must not touch what the program freed as
// it returned (the sanitized build reports it; the run is repeated because
// the reader does not lose the race every time).
TEST_F(AutomationTest, LiveInputStillArrivingAtQuitEndsCleanly) {
  // printf supplies the real script, then yes repeats a command until the pipe breaks, so input is
  // still arriving at the quit. The status of a pipeline is that of its last command, here the
  // program.
  const std::string command = "(printf 'wait 0.2\\nquit\\n'; yes 'wait 1') | " + std::string(SPINNER_BINARY) +
                              " --headless --seed 1 --data-dir " + (dir_ / "data").string() + " 2>" +
                              (dir_ / "stderr.txt").string();
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << Stderr();
    // The shell reports a child killed by signal N as 128 + N, so a segmentation fault (11) would
    // show up here as 139.
    EXPECT_EQ(WEXITSTATUS(raw), 0) << Stderr();
  }
}

TEST_F(AutomationTest, BadCommandLineIsRefused) {
  std::string cmd = std::string(SPINNER_BINARY) + " --headless --size 12 2>/dev/null";
  int raw = std::system(cmd.c_str());
  EXPECT_NE(WEXITSTATUS(raw), 0);
}

}  // namespace
