// The decorations and the camera fit in the game's own scenes: every scene's
// camera fitted to the window, the turning glows, the drifting twinkles and
// the flip-book sparkle by the spinner, and the frame-rate display behind
// its launch option.
#include <gtest/gtest.h>

#include "fx/AnimateTiledTextureOnTrail.h"
#include "platform/app/LaunchOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Screen.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "tests/support/TestEngine.h"

namespace {

// Opens the game's real scenes, runs them in frames of 1/60 s and checks the decorations and the
// camera through the objects found by path. State that outlives a scene, such as the boot scene's
// kept objects and the launch options, is reset by TearDown and SetUp wherever a test needs a
// fresh run. Screen sizes and launch options are set after that reset and before the first Open,
// so that the boot scene already sees them.
constexpr float kFrame = 1.0f / 60;

class SceneEffectsTest : public TestEngine {
 protected:
  void Open(const std::string& scene) {
    SceneManager::LoadScene(scene);
    Frames(2, kFrame);
    ASSERT_EQ(SceneManager::ActiveSceneName(), scene);
  }
  GameObject& At(const std::string& path) {
    GameObject* o = Engine::Get().FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    static GameObject none("none");
    return o ? *o : none;
  }
};

TEST_F(SceneEffectsTest, EveryScenesCameraIsFittedToTheWindow) {
  // One window is 16:9 and one 4:3, so a camera left at a fixed size could not pass both.
  struct Case { int w, h; float size; } windows[] = {{1280, 720, 3.6f}, {1024, 768, 4.7f}};
  for (const Case& window : windows) {
    TearDown();
    SetUp();
    Screen::width = window.w;
    Screen::height = window.h;
    // The boot scene first, as in the game: it brings the objects every later scene refers to.
    for (const std::string& scene : SceneList::Names()) {
      SCOPED_TRACE(scene + " " + std::to_string(window.w) + "x" + std::to_string(window.h));
      // Clearing the log for each scene ties a complaint about a scene's description to the scene
      // just opened.
      Log::ClearCaptured();
      Open(scene);
      EXPECT_FALSE(Logged(scene + ".json:")) << Log::Captured();
      ASSERT_NE(Camera::main(), nullptr);
      EXPECT_EQ(Camera::main()->gameObject()->name, "Main Camera");
      EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, window.size);
    }
  }
}

TEST_F(SceneEffectsTest, TheMainScenesGlowsTurn) {
  for (auto [scene, glow] : {std::pair{"Splash", "Canvas/LogoGlow"}, std::pair{"MainScene", "Canvas/Menus/MainMenu/LogoGlow"},
                             std::pair{"GamePlay", "SpinnerGlow"}}) {
    SCOPED_TRACE(scene);
    TearDown();
    SetUp();
    Open(scene);
    const float before = At(glow).transform.localEulerAngles.z;
    RunFor(0.5f, kFrame);
    // The absolute difference accepts either direction, and an angle passing 360 does no harm:
    // from 359 to 1 the difference is 358, still above 2.
    EXPECT_GT(std::abs(At(glow).transform.localEulerAngles.z - before), 2);
  }
}

TEST_F(SceneEffectsTest, ThePlaySceneHasDriftingTwinklesAndAFlipBookSparkle) {
  Open("GamePlay");
  auto* twinkles = At("Twinkles").GetComponent<SpriteRenderer>();
  const Vec2 start = twinkles->drawnMaterial()->mainTextureOffset;
  RunFor(1, kFrame);
  // The twinkles must drift along y, and by more than 0.03 of the texture in a second.
  EXPECT_GT(twinkles->drawnMaterial()->mainTextureOffset.y, start.y + 0.03f);
  auto* sparkle = At("Sparkle").GetComponent<AnimateTiledTextureOnTrail>();
  EXPECT_TRUE(sparkle->_isPlaying);
  // The sparkle animates a copy of its own, so its scale of 0.5, from a grid of two by two, is not
  // forced on others that draw the shared material.
  EXPECT_TRUE(sparkle->_hasMaterialInstance);
  EXPECT_EQ(At("Sparkle").GetComponent<SpriteRenderer>()->drawnMaterial()->mainTextureScale, (Vec2{0.5f, 0.5f}));
}

TEST_F(SceneEffectsTest, FrameRateDisplayComesWithItsOptionAndStaysForTheRun) {
  Open("Splash");
  EXPECT_EQ(FindObject("FPSDisplay"), nullptr);

  TearDown();
  SetUp();
  // The option must be set before the boot scene opens, since that is where the display comes
  // from.
  LaunchOptions::Current().fpsCounter = true;
  Open("Splash");
  RunFor(0.6f, kFrame);
  auto* rate = At("FPSDisplay/Rate").GetComponent<Text>();
  // The rate follows the simulated frames, not the speed of the machine running the test, so it is
  // exactly 60.
  EXPECT_EQ(rate->text, "60.00 FPS");
  Open("MainScene");
  // Coming back to the boot scene is the risky case: the display kept from the first visit must
  // not be joined by a second one.
  Open("Splash");
  RunFor(0.6f, kFrame);
  int displays = 0;
  for (auto& root : Engine::Get().KeptAliveScene()->roots) displays += root->name == "FPSDisplay";
  EXPECT_EQ(displays, 1);
}

}  // namespace
