// The automation interface end to end, through the real program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int status = -1;
  std::string out;
};

class AutomationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("spinner-auto-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  ProgramRun Play(const std::string& script, const std::string& extra = "") {
    std::ofstream(dir_ / "script.txt") << script;
    std::string cmd = std::string(SPINNER_BINARY) + " --headless --seed 1 --data-dir " +
                      (dir_ / "data").string() + " --script " + (dir_ / "script.txt").string() +
                      " " + extra + " 2>" + (dir_ / "stderr.txt").string();
    ProgramRun run;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) run.out.append(buf.data(), n);
    int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
  }
  std::string Stderr() const {
    std::ifstream in(dir_ / "stderr.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

TEST_F(AutomationTest, PrefsAtTheTopActAsStoredDataAndDumpShowsThem) {
  ProgramRun run = Play("pref TotalCoins 730\npref VremeQuit \"x y\"\nframes 3\ndump\n");
  ASSERT_EQ(run.status, 0) << Stderr();
  auto dump = nlohmann::json::parse(run.out);
  EXPECT_EQ(dump["scene"], "Splash");
  EXPECT_EQ(dump["timeScale"], 1.0);
  EXPECT_EQ(dump["prefs"]["TotalCoins"], 730);
  EXPECT_EQ(dump["prefs"]["VremeQuit"], "x y");
  EXPECT_EQ(dump["globals"]["totalCoins"], 730) << "loaded when the progress object was created";
}

TEST_F(AutomationTest, QuitSavesTheStoreAndTheNextRunReadsIt) {
  ASSERT_EQ(Play("pref HiScore 42\npref-delete Nothing\nframes 1\nquit\nframes 100\n").status, 0);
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

struct Failing {
  const char* script;
  const char* line;
};

class AutomationErrors : public AutomationTest, public ::testing::WithParamInterface<Failing> {};

TEST_P(AutomationErrors, StopWithExitStatusTwoAndTheLineNumber) {
  ProgramRun run = Play(GetParam().script);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(Stderr().find(std::string("script error: line ") + GetParam().line), std::string::npos)
      << Stderr();
}

INSTANTIATE_TEST_SUITE_P(Cases, AutomationErrors,
                         ::testing::Values(Failing{"frames 1\nfly away\n", "2"},
                                           Failing{"frames 1\nprint Nobody\n", "2"},
                                           Failing{"frames 2\n\nsend GlobalVariables NoSuchOp\n", "3"},
                                           Failing{"frames 2\ntap Nobody\n", "2"}));

TEST_F(AutomationTest, BadCommandLineIsRefused) {
  std::string cmd = std::string(SPINNER_BINARY) + " --headless --size 12 2>/dev/null";
  int raw = std::system(cmd.c_str());
  EXPECT_NE(WEXITSTATUS(raw), 0);
}

}  // namespace
