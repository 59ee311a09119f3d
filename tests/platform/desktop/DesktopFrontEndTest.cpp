// The window shows a scene only once its objects have started: a scene
// loaded at the end of a frame is not drawn in that frame as Awake left it.
// A window on SDL's offscreen driver, drawn in software, read back.
#include "platform/desktop/DesktopFrontEnd.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/PixelPainter.h"
#include "platform/ui/Image.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/TestEngine.h"

namespace {

// Turns its object's image red as it starts, as scenes set themselves up.
class RedOnStart : public Component {
  SPINNER_COMPONENT(RedOnStart)
 public:
  void Start() override {
    if (auto* image = gameObject()->GetComponent<Image>()) image->color = {1, 0, 0, 1};
  }
};
void RedOnStart::Reflect(TypeBuilder<RedOnStart>&) {}
SPINNER_REGISTER_COMPONENT(RedOnStart)

// Sets an environment variable (or, given null, unsets it) for the test's length.
class Setting {
 public:
  Setting(const char* name, const char* value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~Setting() { was_ ? setenv(name_, was_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> was_;
};

// The threads of this process.
int ThreadCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

// A thread of the test's own that reads the compose setting over and over,
// as any library call on another thread may read the environment.
class ComposeWatcher {
 public:
  ComposeWatcher() : thread_([this] { Watch(); }) {
    while (!running_) std::this_thread::yield();
  }
  ~ComposeWatcher() {
    stop_ = true;
    thread_.join();
  }
  bool sawAChange() const { return sawAChange_; }

 private:
  void Watch() {
    while (!stop_) {
      if (std::getenv("XCOMPOSEFILE")) sawAChange_ = true;
      running_ = true;
    }
  }
  std::atomic<bool> stop_{false}, running_{false}, sawAChange_{false};
  std::thread thread_;
};

class DesktopFrontEndTest : public TestEngine {
 protected:
  void SetUp() override {
    TestEngine::SetUp();
    content_.emplace("spinner-desktop-front");
    content_->Write("scenes.json", R"({"scenes": ["Blue", "Red"]})");
    content_->Write("Blue.json", Filled(R"({"type": "Image", "color": [0, 0, 1, 1]})"));
    content_->Write("Red.json", Filled(R"({"type": "Image", "color": [1, 1, 1, 1]}, {"type": "RedOnStart"})"));
    SceneList::Reload();
  }
  void TearDown() override {
    TestEngine::TearDown();
    content_.reset();
  }
  // A scene whose canvas is filled by one object with these components.
  static std::string Filled(const std::string& components) {
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "components": [)" +
           components + "]}]}]}";
  }
  // The window's middle pixel as red, green, blue.
  static SDL_Color Middle() {
    SDL_Window* window = SDL_GetWindowFromID(1);
    SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!s) return {};
    Uint8 r = 0, g = 0, b = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + (s->h / 2) * s->pitch;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + (s->w / 2) * 4), s->format, &r, &g, &b);
    return {r, g, b, 255};
  }

  Setting video_{"SDL_VIDEODRIVER", "offscreen"}, audio_{"SDL_AUDIODRIVER", "dummy"};
  std::optional<ContentFolder> content_;
};

TEST_F(DesktopFrontEndTest, ALoadedSceneIsFirstShownAsItsStartLeftIt) {
  if (!PixelPainter::Built()) GTEST_SKIP() << "reads the window's own surface, which only drawing in software fills";
  LaunchOptions options;
  options.width = 64, options.height = 48, options.renderer = "software";
  DesktopFrontEnd front;
  if (!front.Open(options)) GTEST_SKIP() << "no offscreen window: " << SDL_GetError();
  auto frame = [&] {
    Engine::Get().Frame(1.f / 60);
    front.EndFrame();
    return Middle();
  };
  SceneManager::LoadScene("Blue");
  frame();
  const SDL_Color blue = frame();
  ASSERT_TRUE(blue.r < 50 && blue.g < 50 && blue.b > 200) << int(blue.r) << "," << int(blue.g) << "," << int(blue.b);
  SceneManager::LoadScene("Red");  // in place at the end of the next frame
  for (int i = 0; i < 3; ++i) {
    const SDL_Color c = frame();
    const bool oldScene = c.r < 50 && c.g < 50 && c.b > 200, started = c.r > 200 && c.g < 50 && c.b < 50;
    EXPECT_TRUE(oldScene || started) << "frame " << i << " shows " << int(c.r) << "," << int(c.g) << "," << int(c.b)
                                     << ": the new scene before it started (not laid out, not yet red)";
  }
  const SDL_Color c = Middle();
  EXPECT_TRUE(c.r > 200 && c.g < 50 && c.b < 50) << "the new scene, started";
}

TEST_F(DesktopFrontEndTest, OpeningTheWindowLeavesTheComposeSettingAsItWas) {
  // The window system is given no compose table while it starts; the
  // programs the game opens later must not inherit that.
  for (const char* was : {static_cast<const char*>(nullptr), "/home/player/.XCompose"}) {
    SCOPED_TRACE(was ? was : "not set");
    const Setting players{"XCOMPOSEFILE", was};
    LaunchOptions options;
    options.width = 64, options.height = 48, options.renderer = "software";
    DesktopFrontEnd front;
    if (!front.Open(options)) GTEST_SKIP() << "no offscreen window: " << SDL_GetError();
    const char* now = std::getenv("XCOMPOSEFILE");
    EXPECT_EQ(now ? std::string(now) : "", was ? std::string(was) : "");
  }
}

TEST_F(DesktopFrontEndTest, TheVideoStartsBeforeAnyThreadOfTheFrontEnd) {
  // The compose setting is changed only while no other thread may read the
  // environment: the window system starts before the art is drawn on workers.
  if (ThreadCount() != 1) GTEST_SKIP() << "other threads already run in this process";
  const Setting players{"XCOMPOSEFILE", nullptr};
  LaunchOptions options;
  options.width = 64, options.height = 48, options.renderer = "software";
  DesktopFrontEnd front;
  front.PrepareArt(options);
  EXPECT_GT(ThreadCount(), 1) << "the art is drawn on workers";
  if (!front.Open(options)) GTEST_SKIP() << "no offscreen window: " << SDL_GetError();
  EXPECT_FALSE(Logged("compose table is read")) << "the video started after a thread";
}

TEST_F(DesktopFrontEndTest, WhileAnotherThreadRunsTheEnvironmentIsLeftAlone) {
  const Setting players{"XCOMPOSEFILE", nullptr};
  LaunchOptions options;
  options.width = 64, options.height = 48, options.renderer = "software";
  bool opened = false, sawAChange = false;
  {
    const ComposeWatcher watcher;
    DesktopFrontEnd front;
    opened = front.Open(options);
    sawAChange = watcher.sawAChange();
  }
  if (!opened) GTEST_SKIP() << "no offscreen window: " << SDL_GetError();
  EXPECT_FALSE(sawAChange) << "the environment was written while another thread read it";
  EXPECT_TRUE(Logged("the compose table is read: other threads already run"));
}

}  // namespace
