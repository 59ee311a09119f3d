// The settings panel's vibration and reduce-motion switches on the real main
// scene: each flip is written to the preference file at once, a new run
// shows what was stored, and reduce motion follows the device's preference
// until the player chooses.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "menus/PlayerSwitchSettings.h"
#include "platform/core/SceneLoader.h"
#include "platform/device/ReducedMotion.h"
#include "platform/device/Vibration.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/PlayerSwitches.h"
#include "sound/Haptics.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// Ends in a slash because the button and marker paths of each case are appended to it directly.
const std::string kBody = "Canvas/PopUps/PopUpSettings/AnimationHolder/Body/";

// One row drives the whole flip test. The two paths are relative to kBody, and the marker is an
// image that is enabled while the switch is off, so it reads as the inverse of the value.
struct SwitchCase {
  PlayerSwitch which;
  const char* key;
  const char* button;
  const char* offMarker;
  bool fresh;  // its value before the player has chosen, on a desktop
};
// The order matters: the device-preference test picks reduce motion as kSwitches[1].
const SwitchCase kSwitches[] = {
    {PlayerSwitch::Vibration, "VibrationOn", "ButtonVibration", "ButtonVibration/VibrationOff", true},
    {PlayerSwitch::ReduceMotion, "ReduceMotion", "ButtonReduceMotion", "ButtonReduceMotion/ReduceMotionOff", false},
};

class PlayerSwitchesTest : public TestEngine {
 protected:
  void SetUp() override {
    TestEngine::SetUp();
    OpenOwnPrefsFile("spinner-switches");
  }
  // The main scene with its settings panel open.
  void OpenSettings() {
    // The splash scene goes first and each load gets two frames, one to take effect and one for
    // the new scene's objects to start.
    SceneManager::LoadScene("Splash");
    Frames(2, kFrame);
    SceneManager::LoadScene("MainScene");
    Frames(2, kFrame);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "MainScene");
    // The privacy dialog comes up again in every new run, so it has to be accepted here after a
    // Relaunch too, before the settings button is pressed.
    Press("Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept");
    RunFor(1.5f, kFrame);
    Press("Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/ButtonSettings");
    Frames(2, kFrame);
    ASSERT_TRUE(engine().FindByPath("Canvas/PopUps/PopUpSettings")->activeInHierarchy());
  }
  // Calls the button's handler directly, without a pointer or hit test. A missing path ends only
  // this helper: the fatal assertion returns from Press, not from the test that called it.
  void Press(const std::string& path) {
    GameObject* o = engine().FindByPath(path);
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<Button>()->OnClick();
  }
  // A missing marker records a failure and then counts as not marked off, so the test goes on
  // without dereferencing null.
  bool MarkedOff(const SwitchCase& c) {
    GameObject* marker = engine().FindByPath(kBody + c.offMarker);
    EXPECT_NE(marker, nullptr) << c.offMarker;
    return marker && marker->GetComponent<Image>()->enabled();
  }
  // The value the preference file on disk holds under `key`; null when absent.
  nlohmann::json OnDisk(const char* key) {
    // Pending writes must finish first, or the file could still hold the state before the flip.
    PlayerPrefs::WaitForWrites();
    std::ifstream in(prefsFile());
    // Parsing runs with exceptions off: a missing or broken file gives a discarded value, which is
    // not an object and so ends as null below.
    const auto all = nlohmann::json::parse(in, nullptr, false);
    return all.is_object() && all.contains(key) ? all[key].value("value", nlohmann::json()) : nlohmann::json();
  }
};

TEST_F(PlayerSwitchesTest, AFlipIsWrittenAtOnceAndANewRunShowsIt) {
  for (const SwitchCase& c : kSwitches) {
    SCOPED_TRACE(c.key);
    // Each case needs a store in which nobody has chosen yet, so the fixture is rebuilt by hand
    // inside the loop.
    TearDown();
    SetUp();
    OpenSettings();
    EXPECT_EQ(PlayerSwitches::On(c.which), c.fresh);
    EXPECT_EQ(MarkedOff(c), !c.fresh);
    EXPECT_TRUE(OnDisk(c.key).is_null()) << "nothing stored before the player chooses";

    Press(kBody + c.button);
    EXPECT_EQ(PlayerSwitches::On(c.which), !c.fresh);
    EXPECT_EQ(MarkedOff(c), c.fresh);
    // Vibration starts on, so its first flip stores 0 and its second 1; reduce motion starts off
    // and stores 1, then 0.
    EXPECT_EQ(OnDisk(c.key), c.fresh ? 0 : 1) << "saved with the flip";

    Relaunch();
    OpenSettings();
    EXPECT_EQ(PlayerSwitches::On(c.which), !c.fresh) << "read back in a new run";
    EXPECT_EQ(MarkedOff(c), c.fresh);
    Press(kBody + c.button);
    EXPECT_EQ(OnDisk(c.key), c.fresh ? 1 : 0) << "and flipped back";
    // Only vibration ends the loop switched on, and its latest recorded pulse must be the one that
    // confirms this.
    if (c.which == PlayerSwitch::Vibration) {
      ASSERT_FALSE(Vibration::Recent().empty());
      EXPECT_EQ(Vibration::Recent().back().seconds, Haptics::kSwitchedOnSeconds) << "switched on, it is felt";
    }
  }
}

TEST_F(PlayerSwitchesTest, ReduceMotionFollowsTheDeviceUntilThePlayerChooses) {
  // Reduce motion is off by default on a desktop, so the true expected below can only come from
  // this preference.
  ReducedMotion::SetSystemPreference(true);  // a browser whose user asked for less motion
  OpenSettings();
  EXPECT_TRUE(PlayerSwitches::On(PlayerSwitch::ReduceMotion));
  EXPECT_FALSE(MarkedOff(kSwitches[1]));
  Press(kBody + "ButtonReduceMotion");
  EXPECT_FALSE(ReducedMotion::on()) << "the player's choice over the device's";
  Relaunch();
  // Set again in the new run so that the device and the stored choice disagree; a lost choice
  // would show up as true.
  ReducedMotion::SetSystemPreference(true);
  OpenSettings();
  EXPECT_FALSE(ReducedMotion::on()) << "and it is kept";
}

TEST_F(PlayerSwitchesTest, AStoredValueThatIsNoSwitchLeavesTheDefaultAndIsReported) {
  // Both values are stored before the scenes load, so the switches meet them on their first read.
  PlayerPrefs::SetString("VibrationOn", "yes");
  PlayerPrefs::SetInt("ReduceMotion", 7);
  OpenSettings();
  EXPECT_TRUE(PlayerSwitches::On(PlayerSwitch::Vibration)) << "a damaged value leaves vibration on";
  EXPECT_TRUE(Logged("VibrationOn"));
  EXPECT_TRUE(PlayerSwitches::On(PlayerSwitch::ReduceMotion)) << "any number but 0 is on";
}

}  // namespace
