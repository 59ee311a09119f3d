// The command line through the real program: a bad one stops before the game
// starts, with status 2 and one line naming the flag and what it accepts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/ScriptFile.h"
#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// Runs the program through the shell with its two output streams sent to files in a folder made
// for the test, then checks the exit status and the text. Run has to come before Out and Err,
// which read the files it wrote, and a later Run replaces them. Refusals come from a table that
// feeds one parameterized test, while the version and help texts have tests of their own.
class CommandLineTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the program with `arguments` ("{dir}" stands for the test's folder);
  // a run that does not stop by itself is ended after a minute.
  int Run(std::string arguments, const std::string& input = "/dev/null", const std::string& environment = "") {
    // Replaces each occurrence of the five-character marker, since a case can hold it twice: once
    // in the data folder and once in a script path.
    for (size_t at; (at = arguments.find("{dir}")) != std::string::npos;) arguments.replace(at, 5, dir_.string());
    // The arguments go in unquoted, so the shell splits them and handles the quotes written in the
    // table. The environment text stands in front as an assignment for this command alone. On a
    // hang, timeout sends TERM after 60 seconds and KILL 5 seconds later; its own status, 124
    // after a TERM, then fails the check.
    const std::string command = environment + " timeout -k 5 60 " + SPINNER_BINARY + " " + arguments + " <" + input +
                                " >" + (dir_ / "stdout.txt").string() + " 2>" + (dir_ / "stderr.txt").string();
    const int raw = std::system(command.c_str());
    // -1 lies outside the exit statuses 0 to 255, so it cannot pass for one a test expects.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::string Out() const { return ReadTextFile(dir_ / "stdout.txt"); }
  std::string Err() const { return ReadTextFile(dir_ / "stderr.txt"); }

  fs::path dir_ = FreshTestFolder("spinner-cli");
};

struct BadCommandLine {
  const char* name;
  const char* arguments;
  const char* says;  // the one line on standard error holds this
  // Reading this gives end of file at once, so a case that does not supply input cannot wait on
  // the terminal.
  const char* input = "/dev/null";
};

void PrintTo(const BadCommandLine& c, std::ostream* out) { *out << c.arguments; }

class BadCommandLineTest : public CommandLineTest, public ::testing::WithParamInterface<BadCommandLine> {};

TEST_P(BadCommandLineTest, StopsWithStatusTwoAndOneLineNamingTheFlag) {
  const BadCommandLine& c = GetParam();
  std::string input = c.input;
  // The table is built before any test folder exists, so it holds a marker and the file is made
  // here.
  if (input == "{big}") {
    input = (dir_ / "big.txt").string();
    // resize_file needs an existing file, so an empty one is created first and then extended to
    // one byte past the limit.
    std::ofstream(input).close();
    fs::resize_file(input, ScriptFile::kMaxBytes + 1);
  }
  fs::create_directories(dir_ / "folder");
  EXPECT_EQ(Run(std::string("--headless --data-dir {dir}/data ") + c.arguments, input), 2) << Err();
  const std::string err = Err();
  // Exactly one newline rules out both silence and any further log or usage lines.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find(c.says), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir_ / "data")) << "the game started";
}

// Each text is matched as a part of the line, so some rows give only its telling piece. The
// repeated --fps shows that a bad value is refused even when a good one follows. 2023 is not a
// leap year, so February 29 has the right form but no such day. /dev/zero never ends, so the
// reader has to stop at the limit rather than wait for the end of input.
const BadCommandLine kBad[] = {
    {"SeedNotANumber", "--seed text", "--seed: expects a whole number from 0 to 4294967295; got \"text\""},
    {"FpsZero", "--fps 0", "--fps: expects a whole number from 1 to 1000; got \"0\""},
    {"FpsMissing", "--fps", "--fps: expects a whole number from 1 to 1000; got nothing"},
    {"FpsGivenTwiceOnceBad", "--fps 0 --fps 30", "--fps: expects a whole number"},
    {"UnknownFlag", "--bogus", "unknown option --bogus"},
    {"StrayWord", "extra", "unexpected argument \"extra\""},
    {"SizeOneNumber", "--size 12", "--size: expects WIDTHxHEIGHT in pixels, each from 16 to 16384"},
    {"SizeTooWide", "--size 20000x20", "each from 16 to 16384"},
    {"NowNotADate", "--now tomorrow", "--now: expects a valid date and time \"YYYY-MM-DD HH:MM:SS\""},
    {"NowNoSuchDay", "--now \"2023-02-29 10:00:00\"", "--now: expects a valid date and time"},
    {"AdsFillOtherLetters", "--ads-fill XYZ", "--ads-fill: expects letters from A to E"},
    {"AdsRewardOtherWord", "--ads-reward maybe", "--ads-reward: expects finished, skipped or failed"},
    {"RemoteWithoutValue", "--remote block_ad", "--remote: expects KEY=true or KEY=false"},
    {"RendererOtherWord", "--renderer vulkan", "--renderer: expects auto, gpu or software"},
    {"PromoNotWeb", "--promo-url file:///etc/passwd", "--promo-url: expects an http:// or https:// address"},
    {"SwitchWithValue", "--headless=no", "--headless: takes no value"},
    {"DataDirEmpty", "--data-dir \"\"", "--data-dir: expects a folder name; got nothing"},
    {"ScriptEmptyName", "--script \"\"", "--script: expects a script file of at most 4 MiB"},
    {"ScriptFolder", "--script {dir}/folder", "/folder is not a regular file"},
    {"ScriptDevice", "--script /dev/zero", "--script: /dev/zero is not a regular file"},
    {"ScriptMissing", "--script {dir}/none.txt", "--script: cannot read"},
    {"ScriptInputEndless", "--script -", "--script: standard input is larger than 4 MiB", "/dev/zero"},
    {"ScriptInputTooLarge", "--script -", "--script: standard input is larger than 4 MiB", "{big}"},
};

// The name becomes the end of the test's name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Refused, BadCommandLineTest, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLineTest, VersionPrintsTheVersion) {
  EXPECT_EQ(Run("--version"), 0) << Err();
  const std::string out = Out();
  // Searching backwards from position 0 can only match at the start, so a result of 0 means the
  // output begins with this text.
  EXPECT_EQ(out.rfind("spinner ", 0), 0u) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

TEST_F(CommandLineTest, HelpShowsTheDefaults) {
  // Setting XDG_DATA_HOME makes the default data folder predictable: the help must show
  // xdg/spinner under the test's folder, whatever the user's own settings are.
  EXPECT_EQ(Run("--help", "/dev/null", "XDG_DATA_HOME=" + (dir_ / "xdg").string()), 0) << Err();
  const std::string help = Out();
  for (const std::string& shown : {std::string("(default 60)"), std::string("(default 1280x720)"),
                                   "(default " + (dir_ / "xdg" / "spinner").string() + ")",
                                   std::string("(default ABCDE)"), std::string("(default finished)")})
    EXPECT_NE(help.find(shown), std::string::npos) << shown << " in\n" << help;
}

}  // namespace
