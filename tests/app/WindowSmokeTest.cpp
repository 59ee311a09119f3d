// The game in a real window on a virtual display: it starts with a fresh
// data folder and shows the main menu under the privacy dialog, which nothing
// covers while it waits, however long; a click closes it, the interstitial
// that waited comes and goes, and the picture on the screen is a real one
// (many colours) with the menu uncovered; asked to end, it quits cleanly and
// saves. F11 and back leave the layout fitted to
// the window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The privacy dialog's accept button in an 800x480 window (the menu is laid
// out for a portrait reference screen, centred); the dialog greets every
// launch, and a click there uncovers the main menu.
const char* const kClickX = "400";
const char* const kClickY = "328";

bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process started without a shell; ended by its own id.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& log) {
    pid_ = ::fork();
    if (pid_ != 0) return;
    for (const auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
    const std::string out = log.string();
    if (std::FILE* f = std::freopen(out.c_str(), "w", stderr)) (void)f;
    if (std::FILE* f = std::freopen("/dev/null", "w", stdout)) (void)f;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    std::_Exit(127);
  }
  ~Child() { Stop(); }
  bool Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
      pid_ = -1;
      return false;
    }
    return true;
  }
  // Asks it to end (the game quits cleanly on SIGTERM), then insists. The
  // wait is generous: on a loaded machine writing the store can take a while.
  int Stop() {
    if (pid_ <= 0) return exitStatus_;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 200 && Running(); ++i) std::this_thread::sleep_for(50ms);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
      hung_ = true;
    }
    return exitStatus_;
  }
  // How it ended, for a failure message.
  std::string Ending() const {
    if (hung_) return "still running 10 s after it was asked to end";
    if (exitStatus_ > 128) return "ended by signal " + std::to_string(exitStatus_ - 128);
    return "exit status " + std::to_string(exitStatus_);
  }

 private:
  pid_t pid_ = -1;
  int exitStatus_ = -1;
  bool hung_ = false;
};

template <class Pred>
bool WaitFor(Pred ready, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (ready()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return ready();
}

// The RGB pixels of a screenshot.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;

  static Picture Load(const fs::path& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return p;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return p;
    p.width = rgb->w, p.height = rgb->h;
    for (int y = 0; y < rgb->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch);
      p.pixels.insert(p.pixels.end(), row, row + rgb->w);
    }
    SDL_FreeSurface(rgb);
    return p;
  }
  size_t DistinctColours() const {
    std::unordered_set<uint32_t> seen;
    for (uint32_t px : pixels) seen.insert(px & 0x00ffffffu);
    return seen.size();
  }
  // The share of pixels that differ from `other`'s.
  double ChangedFrom(const Picture& other) const {
    if (other.pixels.size() != pixels.size() || pixels.empty()) return 1;
    size_t changed = 0;
    for (size_t i = 0; i < pixels.size(); ++i) changed += (pixels[i] ^ other.pixels[i]) & 0x00ffffffu ? 1 : 0;
    return double(changed) / double(pixels.size());
  }
};

class WindowSmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (packages xvfb, xdotool, imagemagick)";
    // A folder no other process has, whatever its process id space.
    std::string folder = (fs::temp_directory_path() / "spinner-window-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    dir_ = folder;
    ASSERT_TRUE(StartDisplay()) << ReadTextFile(dir_ / "xvfb.log");
  }
  void TearDown() override {
    game_.reset();
    display_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // A virtual screen on a display of its own. Xvfb takes the first free
  // number itself and says which once it is ready: tests that start at the
  // same moment (here or in another checkout) never share a display, and
  // never click into each other's windows.
  bool StartDisplay() {
    int ready[2];
    if (::pipe(ready) != 0) return false;
    display_ = std::make_unique<Child>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1024x640x24",
                                 "-nolisten", "tcp"},
        std::vector<std::string>{}, dir_ / "xvfb.log");
    ::close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    // Generous: a loaded machine starts a server slowly.
    while (number.find('\n') == std::string::npos && ::poll(&wait, 1, 15000) > 0) {
      char buf[16];
      const ssize_t got = ::read(ready[0], buf, sizeof buf);
      if (got <= 0) break;
      number.append(buf, size_t(got));
    }
    ::close(ready[0]);
    if (number.find('\n') == std::string::npos || !display_->Running()) return false;
    displayName_ = ":" + number.substr(0, number.find('\n'));
    return true;
  }

  // Runs a tool against the virtual display; its standard output. What it
  // last said on its error output is kept in tool.txt, for a failure message.
  std::string Tool(const std::string& command) {
    const std::string full = "DISPLAY=" + displayName_ + " " + command + " 2>" + (dir_ / "tool.txt").string();
    std::string out;
    if (FILE* pipe = ::popen(full.c_str(), "r")) {
      char buf[256];
      while (std::fgets(buf, sizeof buf, pipe)) out += buf;
      ::pclose(pipe);
    }
    return out;
  }

  Picture Screenshot(const std::string& name) {
    const fs::path file = dir_ / (name + ".png");
    Tool("import -window root " + file.string());
    return Picture::Load(file);
  }

  // Starts the game in a window of `size` and waits until the main menu has loaded.
  void LaunchToTheMainMenu(const std::string& size, const fs::path& data, const std::vector<std::string>& extra) {
    // The script is a safety net: the game ends itself even if this test dies.
    std::ofstream(dir_ / "guard.txt") << "wait 180\nquit\n";
    std::vector<std::string> argv{SPINNER_BINARY, "--size", size, "--data-dir", data.string(), "--script",
                                  (dir_ / "guard.txt").string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    game_ = std::make_unique<Child>(argv, std::vector<std::string>{"DISPLAY=" + displayName_, "SDL_AUDIODRIVER=dummy"},
                                    dir_ / "game.log");
    ASSERT_TRUE(WaitFor([&] { return !(window_ = Tool("xdotool search --name '^Spinner$'")).empty(); }, 15000ms))
        << "no window appeared; the search said: " << ReadTextFile(dir_ / "tool.txt") << "\n"
        << ReadTextFile(dir_ / "game.log");
    window_ = window_.substr(0, window_.find('\n'));
    ASSERT_TRUE(WaitFor([&] { return ReadTextFile(data / "spinner.log").find("Scene loaded: MainScene") != std::string::npos; },
                        20000ms))
        << "the main menu never loaded\n" << ReadTextFile(dir_ / "game.log");
  }

  // A screenshot once the picture has settled: the transition overlay
  // departing, a pop-up opening or a window changing shape all move far more
  // of it than the menu's own small motions do.
  Picture SettledScreenshot(const std::string& name) {
    Picture last = Screenshot(name);
    WaitFor([&] {
      Picture next = Screenshot(name);
      const bool settled = next.DistinctColours() > 50 && next.ChangedFrom(last) < 0.05;
      last = std::move(next);
      return settled;
    }, 5000ms);
    return last;
  }

  void Key(const std::string& key) { Tool("xdotool key --window " + window_ + " " + key); }

  fs::path dir_;
  std::string displayName_;
  std::string window_;
  std::unique_ptr<Child> display_;
  std::unique_ptr<Child> game_;
};

TEST_F(WindowSmokeTest, TheMainMenuShowsAndAClickChangesThePicture) {
  const fs::path data = dir_ / "data";
  const fs::path log = data / "spinner.log";
  auto logged = [&](const std::string& line) { return ReadTextFile(log).find(line) != std::string::npos; };
  // With the advertisements on, as a player has them: the menu's interstitial
  // comes at its own time, and the test follows it through the log.
  ASSERT_NO_FATAL_FAILURE(LaunchToTheMainMenu("800x480", data, {}));

  // Past the moment the interstitial would come, the privacy dialog still
  // waits for the player, with nothing over it. The delay is game time, which
  // a starved process advances slowly: a generous limit. By then the dialog
  // has been drawn for seconds, so the picture is the dialog's.
  ASSERT_TRUE(WaitFor([&] { return logged("interstitial MainMenu: waits for the screens that opened by themselves"); },
                      60000ms))
      << ReadTextFile(log);
  const Picture dialog = SettledScreenshot("dialog");
  ASSERT_GT(dialog.width, 0) << "no screenshot";
  EXPECT_GT(dialog.DistinctColours(), 50u) << "the picture looks blank";
  std::this_thread::sleep_for(1500ms);
  const Picture waiting = SettledScreenshot("waiting");
  EXPECT_LT(waiting.ChangedFrom(dialog), 0.05) << "something came over the privacy dialog: "
                                             << waiting.ChangedFrom(dialog) * 100 << "% of the pixels changed";
  EXPECT_FALSE(logged("ads: showing")) << ReadTextFile(log);

  Tool("xdotool mousemove --window " + window_ + " " + kClickX + " " + kClickY + " click 1");
  // The accept closes the dialog, and the interstitial that waited for it runs.
  // Generous limits: a loaded machine draws the software-rendered window slowly.
  EXPECT_TRUE(WaitFor([&] { return logged("ads: showing"); }, 15000ms)) << "the click did not close the dialog\n"
                                                                        << ReadTextFile(log);
  EXPECT_TRUE(WaitFor([&] { return logged("ads: gone from the screen"); }, 15000ms)) << ReadTextFile(log);

  // The menu moves a little by itself (a few percent of the pixels); the
  // dialog and the dimming behind it covered far more.
  Picture after;
  auto uncovered = [&] {
    after = Screenshot("after");
    return after.ChangedFrom(dialog) > 0.25;
  };
  EXPECT_TRUE(WaitFor(uncovered, 8000ms)) << "the click did not uncover the menu: "
                                         << after.ChangedFrom(dialog) * 100 << "% of the pixels changed";
  after = SettledScreenshot("after");
  EXPECT_GT(after.ChangedFrom(dialog), 0.25) << "the menu is covered again";
  EXPECT_GT(after.DistinctColours(), 50u);
  EXPECT_TRUE(game_->Running()) << ReadTextFile(dir_ / "game.log");
  const fs::path prefs = data / "prefs.json";
  const auto before = fs::exists(prefs) ? fs::last_write_time(prefs) : fs::file_time_type::min();
  std::this_thread::sleep_for(20ms);
  // SIGTERM cuts the guard script short: the game quits cleanly, saves, says
  // so, and its status tells that the script did not reach its end.
  EXPECT_EQ(game_->Stop(), 128 + SIGTERM) << game_->Ending() << "\n" << ReadTextFile(dir_ / "game.log");
  EXPECT_NE(ReadTextFile(dir_ / "game.log").find("script stopped by SIGTERM"), std::string::npos)
      << "not a clean stop:\n" << ReadTextFile(dir_ / "game.log");
  ASSERT_TRUE(fs::exists(prefs));
  EXPECT_GT(fs::last_write_time(prefs), before) << "quitting saves the store";
}

// Without a window manager (as here) the desktop cannot make the window
// fullscreen: it keeps its size, and so must the layout, through the request
// and the way back. The privacy dialog's accept button, drawn where the
// 800x600 layout puts it, still uncovers the menu afterwards.
TEST_F(WindowSmokeTest, FullscreenAndBackLeaveTheLayoutFittedToTheWindow) {
  const fs::path data = dir_ / "data";
  // No interstitial over the menu: its arrival would change the picture too.
  ASSERT_NO_FATAL_FAILURE(LaunchToTheMainMenu("800x600", data, {"--ads-fill", "E"}));
  const Picture before = SettledScreenshot("before");
  ASSERT_GT(before.width, 0) << "no screenshot";

  Key("F11");
  std::this_thread::sleep_for(1500ms);  // past the time a window manager has to carry the request out
  const Picture fullscreen = SettledScreenshot("fullscreen");
  EXPECT_LT(fullscreen.ChangedFrom(before), 0.05)
      << "after F11 the picture moved: " << fullscreen.ChangedFrom(before) * 100 << "% of the pixels changed";
  Key("F11");  // a window again; here, a second request that is not carried out either
  std::this_thread::sleep_for(1500ms);
  const Picture back = SettledScreenshot("back");
  EXPECT_LT(back.ChangedFrom(before), 0.05)
      << "after the second F11 the picture moved: " << back.ChangedFrom(before) * 100 << "% of the pixels changed";
  EXPECT_NE(ReadTextFile(data / "spinner.log").find("did not make the window fullscreen"), std::string::npos)
      << "the refused request is not logged";

  Tool("xdotool mousemove --window " + window_ + " 400 409 click 1");
  Picture after;
  EXPECT_TRUE(WaitFor([&] { return (after = Screenshot("after")).ChangedFrom(back) > 0.25; }, 8000ms))
      << "the accept button is not where the window shows it: " << after.ChangedFrom(back) * 100
      << "% of the pixels changed";
  EXPECT_TRUE(game_->Running()) << ReadTextFile(dir_ / "game.log");
}

}  // namespace
