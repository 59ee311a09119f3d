// Reduce motion on the game's own scenes: the turning rays, the drifting
// twinkles and the floating decorations stand still, the scene change fades
// instead of sliding and the pop-ups open without their zoom, while the
// spinner still turns. Flipped in the settings panel, it takes effect at once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/device/ReducedMotion.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "play/RotateSpinner.h"
#include "tests/support/TestEngine.h"

namespace {

// Loads the game's real scenes, lets time run in frames of 1/60 s and compares rotations, scales,
// texture offsets and colours before and after. The choice reaches the game in three ways: as a
// stored preference before the first scene, through the button in the settings panel, and directly
// through ReducedMotion::SetChoice. Tests that loop over both modes start a new engine for each
// and expect movement exactly when motion is not reduced. Those that begin in the menu go through
// OpenMainMenu, which opens the boot scene first and accepts the privacy dialog.
constexpr float kFrame = 1.0f / 60;
const std::string kMainButtons = "Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/";

class ReducedMotionTest : public TestEngine {
 protected:
  void Open(const std::string& scene) {
    SceneManager::LoadScene(scene);
    Frames(2, kFrame);
    // A failed check here returns from Open only, and the calling test carries on.
    ASSERT_EQ(SceneManager::ActiveSceneName(), scene);
  }
  // The main menu after the run's first privacy dialog.
  void OpenMainMenu() {
    Open("Splash");
    Open("MainScene");
    Press("Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept");
    // Ninety frames pass after the accept before a test touches the menu.
    RunFor(1.5f, kFrame);
  }
  GameObject& At(const std::string& path) {
    GameObject* o = engine().FindByPath(path);
    // A wrong path fails the test, and the empty object returned in its place keeps the reference
    // valid.
    EXPECT_NE(o, nullptr) << path;
    static GameObject none("none");
    return o ? *o : none;
  }
  // The click handler is called directly, without pointer input, so where the button lies on the
  // screen plays no part.
  void Press(const std::string& path) { At(path).GetComponent<Button>()->OnClick(); }
  float Turn(const std::string& path) { return At(path).transform.localEulerAngles.z; }
  // How far the pulsing mode button's scale strays from 1 over a second.
  float PulseOver1s() {
    // Measuring takes a second of game time itself. Scales of 1.03 and 0.97 both count as 0.03, so
    // the result is the same whichever way the button is moving.
    float most = 0;
    for (int i = 0; i < 60; ++i) {
      Frames(1, kFrame);
      most = std::max(most, std::fabs(At(kMainButtons + "FreeSpin").transform.localScale.x - 1));
    }
    return most;
  }
};

TEST_F(ReducedMotionTest, RaysTwinklesAndDecorationsStandStillWhileTheSpinnerTurns) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced" : "full motion");
    TearDown();
    SetUp();
    // The preference has to be in place before the boot scene opens, so that its rays are still
    // from their first frame.
    PlayerPrefs::SetInt("ReduceMotion", reduced ? 1 : 0);  // as a run before chose
    Open("Splash");  // the boot screen's rays turn by a looping tween
    const float bootRays = Turn("Canvas/LogoGlow");
    RunFor(0.5f, kFrame);
    // One line covers both modes: the angle must have changed with full motion and must be exactly
    // the same with reduced motion.
    EXPECT_EQ(Turn("Canvas/LogoGlow") != bootRays, !reduced);

    Open("GamePlay");
    const float rays = Turn("SpinnerGlow");
    auto* twinkles = At("Twinkles").GetComponent<SpriteRenderer>();
    const Vec2 drift = twinkles->drawnMaterial()->mainTextureOffset;
    // Space sets the spinner going, so the glow and the twinkles are watched during a spin.
    Input::QueueKeyPress(KeyCode::Space);
    RunFor(1, kFrame);
    EXPECT_EQ(Turn("SpinnerGlow") != rays, !reduced);
    EXPECT_EQ(twinkles->drawnMaterial()->mainTextureOffset.y != drift.y, !reduced);
    // The absolute value is taken because the direction of the turn does not matter here.
    EXPECT_GT(std::fabs(RotateSpinner::Instance()->spinnerBody->angularVelocity()), 500) << "the spinner turns either way";
  }
}

TEST_F(ReducedMotionTest, TheSettingsSwitchStillsTheMenuAtOnceAndFreesItAgain) {
  OpenMainMenu();
  // The pulse is measured first, as otherwise the stillness below could simply mean that the
  // button never moved.
  EXPECT_GT(PulseOver1s(), 0.02f) << "the mode buttons pulse";
  const std::string body = "Canvas/PopUps/PopUpSettings/AnimationHolder/Body/";
  Press(kMainButtons + "ButtonSettings");
  Press(body + "ButtonReduceMotion");
  ASSERT_TRUE(ReducedMotion::on());
  Press(body + "ButtonClose");
  // The two frames let the buttons settle, so the last step back to scale 1 is not counted as
  // movement.
  Frames(2, kFrame);
  EXPECT_LT(PulseOver1s(), 1e-4f) << "still, within a frame of the switch";
  const float rays = Turn("Canvas/Menus/MainMenu/LogoGlow");
  RunFor(0.5f, kFrame);
  EXPECT_EQ(Turn("Canvas/Menus/MainMenu/LogoGlow"), rays);

  // The same button switches the choice back, and the menu must pulse again without its scene
  // being loaded anew.
  Press(kMainButtons + "ButtonSettings");
  Press(body + "ButtonReduceMotion");
  Press(body + "ButtonClose");
  EXPECT_GT(PulseOver1s(), 0.02f) << "and moving again";
}

TEST_F(ReducedMotionTest, TheSceneChangeFadesInPlaceAndStillLeads) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced" : "full motion");
    TearDown();
    SetUp();
    OpenMainMenu();
    ReducedMotion::SetChoice(reduced);
    GameObject& cover = At("Transition/Overlay/AnimationHolder");
    Image& picture = *cover.GetComponent<Image>();
    Press(kMainButtons + "FreeSpin");
    // Three frames in, the two ways are easiest to tell apart: a slide is off its place but
    // opaque, a fade is in place but still nearly clear. Half a second later both must have
    // reached the same covered state.
    Frames(3, kFrame);
    EXPECT_EQ(cover.rect->anchoredPosition.y == 0, reduced) << "a slide starts off the screen";
    EXPECT_EQ(picture.color.a < 0.5f, reduced) << "a fade starts clear";
    RunFor(0.5f, kFrame);
    EXPECT_FLOAT_EQ(cover.rect->anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(picture.color.a, 1) << "the screen is covered either way";
    RunFor(2, kFrame);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
    EXPECT_FALSE(At("Transition/Overlay").activeSelf()) << "the cover went away at the end of its departure";
  }
}

TEST_F(ReducedMotionTest, AfterAFadeASlideCoversTheScreenAgain) {
  OpenMainMenu();
  ReducedMotion::SetChoice(true);
  Press(kMainButtons + "FreeSpin");
  // Three seconds take in the whole change, including the cover's departure, which is where a fade
  // leaves the picture clear.
  RunFor(3, kFrame);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
  ReducedMotion::SetChoice(false);
  RotateSpinner::Instance()->BackToMenu();
  RunFor(0.5f, kFrame);
  EXPECT_FLOAT_EQ(At("Transition/Overlay/AnimationHolder").GetComponent<Image>()->color.a, 1)
      << "the fade that ended clear does not leave the sliding cover clear";
}

TEST_F(ReducedMotionTest, PopUpsOpenAtFullSizeWithoutTheirZoom) {
  OpenMainMenu();
  ReducedMotion::SetChoice(true);
  Press(kMainButtons + "ButtonSettings");
  // Two frames after the press a zoom would still be under way, so a scale of exactly 1 means
  // there is none.
  Frames(2, kFrame);
  EXPECT_FLOAT_EQ(At("Canvas/PopUps/PopUpSettings/AnimationHolder").transform.localScale.x, 1);
  EXPECT_FALSE(Logged("clip \"PopUpOpenCalm\"")) << "the calm twin fits the pop-up's parts";
}

}  // namespace
