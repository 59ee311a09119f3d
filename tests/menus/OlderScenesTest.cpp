// The older scene set in the game's own scene files: the back key on the main
// menu, the older main menu's buttons and sound switch, the pause pop-up's
// ways out, the loading scene fed by the preparation of the older menu, and
// the older home's buttons.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ads/AdsIds.h"
#include "ads/ClickedDetactorAds.h"
#include "ads/WatchVideo.h"
#include "fx/AnimateTiledTextureOnTrail.h"
#include "menus/MainMenuButton.h"
#include "menus/Preload.h"
#include "platform/core/Engine.h"
#include "platform/core/Inspect.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/device/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/world/Camera.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestPaths.h"

namespace {

// Plays through the older scenes as loaded from the game's scene files, using touches, key presses
// and stepped time. The base fixture turns an object path into a screen touch or a direct button
// call; BackKeyTest and PausePopUpTest build on it to start from the bare main menu or an open
// pause pop-up. Results are read from visible objects, preferences, opened addresses and the
// active scene. Tests step in frames of this length, so input, delays and scene loads fall on
// frames as they do in play.
constexpr float kFrame = 1.0f / 60;

class OlderScenesTest : public TestEngine {
 protected:
  void Open(const std::string& scene) { OpenAfterBoot(scene); }
  GameObject& At(const std::string& path) {
    GameObject* o = Engine::Get().FindByPath(path);
    if (!o) o = FindObject(path);
    EXPECT_NE(o, nullptr) << path;
    static GameObject none("none");
    return o ? *o : none;
  }
  // Asks for the whole chain of parents, so a button inside a closed panel counts as not shown
  // even if its own flag is on.
  bool Shown(const std::string& path) { return At(path).activeInHierarchy(); }
  void BackKey() {
    Input::QueueBackKeyPress();
    Frames(2, kFrame);
  }
  // A touch on a world object, as a finger on the screen would give it.
  void Touch(const std::string& path) {
    float x = 0, y = 0;
    ASSERT_TRUE(Inspect::Locate(At(path), x, y)) << path;
    // The located y is flipped against the 720-pixel window height for the pointer, so 100 becomes
    // 620. Press and release go in separate frames, so that a detector sees both.
    Input::QueuePointerDown(0, {x, float(720) - y});
    Frames(1, kFrame);
    Input::QueuePointerUp(0, {x, float(720) - y});
    Frames(1, kFrame);
  }
  // Invokes the handler without going through the pointer, so it works whatever lies in front of
  // the button.
  void Click(const std::string& path) {
    Button* button = At(path).GetComponent<Button>();
    ASSERT_NE(button, nullptr) << path;
    button->onClick.Invoke(button->gameObject());
    Frames(1, kFrame);
  }
  void RunUntilScene(const std::string& name, float limit = 5) {
    // The limit is in unscaled seconds, so a test that slows or stops game time still gets out of
    // the loop. If the scene has not come by then, the assertion below fails.
    double end = Time::unscaledTime + limit;
    while (SceneManager::ActiveSceneName() != name && Time::unscaledTime < end) Frames(1, kFrame);
    ASSERT_EQ(SceneManager::ActiveSceneName(), name);
  }
};

TEST_F(OlderScenesTest, EveryOlderSceneLoadsWithoutFaultsAndFitsItsCamera) {
  for (const char* scene : {"MainMenu", "Loading", "Scene1"}) {
    SCOPED_TRACE(scene);
    // Emptied for each scene, so a complaint found below belongs to the scene just opened.
    Log::ClearCaptured();
    Open(scene);
    EXPECT_FALSE(Logged(std::string(scene) + ".json:")) << Log::Captured();
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 3.6f) << "a 1280x720 window";
  }
}

// --- The back key on the main menu (list position 1) ---

class BackKeyTest : public OlderScenesTest {
 protected:
  // The bare main menu: the run's privacy dialog accepted, its click died away.
  void SetUp() override {
    OlderScenesTest::SetUp();
    Open("MainScene");
    Click("Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept");
    // The accept button clicks too. Without this second ClickSounded could pick up that click in
    // place of the one a test waits for.
    RunFor(1, kFrame);
  }
  MainMenuButton& Menu() { return *At("BackKeyPanels").GetComponent<MainMenuButton>(); }
  // One button, FreeSpin, is taken as the sample for the menu.
  bool MenuButtonsOn() {
    return At("Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/FreeSpin").GetComponent<Button>()->enabled();
  }
  bool ClickSounded() {
    // Several sources may carry the name, so it is enough that one of those called "ButtonClick"
    // is playing; inactive objects are included.
    for (auto* source : At("SoundManager").GetComponentsInChildren<AudioSource>(true))
      if (source->gameObject()->name == "ButtonClick" && source->isPlaying()) return true;
    return false;
  }
};

// "escbtn" goes from 0 to 1 when a press opens the panel and back to 0 when the next closes it.
// Only the closing press makes a sound.
TEST_F(BackKeyTest, FirstPressOffersTheRatePanelAndTheNextClosesItWithAClick) {
  BackKey();
  EXPECT_TRUE(Shown("BackKeyPanels/RatePanel"));
  EXPECT_FALSE(Shown("BackKeyPanels/ExitPanel"));
  EXPECT_TRUE(Menu().DialgouOpen);
  EXPECT_EQ(PlayerPrefs::GetInt("escbtn"), 1);
  EXPECT_FALSE(MenuButtonsOn()) << "the menu waits behind the panel";
  EXPECT_FALSE(ClickSounded());
  BackKey();
  EXPECT_FALSE(Shown("BackKeyPanels/RatePanel"));
  EXPECT_FALSE(Menu().DialgouOpen);
  EXPECT_EQ(PlayerPrefs::GetInt("escbtn"), 0);
  EXPECT_TRUE(MenuButtonsOn());
  EXPECT_TRUE(ClickSounded());
}

// The stored "RateUs" decides which panel a press offers. The first press sets "escbtn" to 1, and
// the rate button closes the panel without resetting it, so the second press only brings it back
// to 0. The third then opens the exit panel in place of the rate panel.
TEST_F(BackKeyTest, AfterTheStoreTheExitPanelIsOfferedAndItsConfirmQuits) {
  Touch("BackKeyPanels/RatePanel");  // nothing there while it is closed
  BackKey();
  Touch("BackKeyPanels/RatePanel/ButtonRate");
  EXPECT_EQ(PlayerPrefs::GetInt("RateUs"), 1);
  ASSERT_FALSE(Application::OpenedUrls().empty());
  EXPECT_EQ(Application::OpenedUrls().back(), AdsIds::appId);
  EXPECT_FALSE(Shown("BackKeyPanels/RatePanel"));
  BackKey();  // "escbtn" was still 1: this press only resets it
  EXPECT_FALSE(Shown("BackKeyPanels/ExitPanel"));
  BackKey();
  EXPECT_TRUE(Shown("BackKeyPanels/ExitPanel"));
  EXPECT_FALSE(Shown("BackKeyPanels/RatePanel"));
  EXPECT_FALSE(Engine::Get().quitRequested());
  Touch("BackKeyPanels/ExitPanel/ButtonQuit");
  EXPECT_TRUE(Engine::Get().quitRequested());
}

TEST_F(BackKeyTest, EscBtnSurvivesARestartAndTheFirstPressThenOnlyResetsIt) {
  // A file of this test's own: other test processes on the machine run this test too.
  const std::string file = TestTempPath("older-escbtn-prefs", ".json").string();
  std::remove(file.c_str());
  PlayerPrefs::Open(file);
  BackKey();
  ASSERT_TRUE(Shown("BackKeyPanels/RatePanel"));
  Engine::Get().ApplicationQuit();  // the run ends with the panel open
  ASSERT_TRUE(PlayerPrefs::Save());

  // The order stands for a real restart: the engine goes first, then the statics and the clock,
  // and the preferences are dropped before the file is opened again. The 1 checked below can
  // therefore only come from the file.
  Engine::Shutdown();  // a new process over the same file
  StaticReset::ResetAll();
  Time::Reset();
  PlayerPrefs::ResetForTests();
  PlayerPrefs::Open(file);
  ASSERT_EQ(PlayerPrefs::GetInt("escbtn"), 1);
  Open("MainScene");
  // The restart cleared the run's state, so the dialog is there again and has to be accepted
  // before the key is tried.
  Click("Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept");
  BackKey();
  EXPECT_FALSE(Shown("BackKeyPanels/RatePanel"));
  EXPECT_EQ(PlayerPrefs::GetInt("escbtn"), 0);
  BackKey();
  EXPECT_TRUE(Shown("BackKeyPanels/RatePanel"));
  // Lets go of the file before it is removed.
  PlayerPrefs::ResetForTests();
  std::remove(file.c_str());
}

TEST_F(BackKeyTest, OtherScenesIgnoreTheKeyUnlessAPanelIsOpen) {
  // Both stored values are tried, because on the main menu a 0 would open a panel and a 1 would be
  // reset; here neither may happen.
  for (int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    Open("MainMenu");
    PlayerPrefs::SetInt("escbtn", stored);
    BackKey();
    EXPECT_EQ(PlayerPrefs::GetInt("escbtn"), stored);
    EXPECT_FALSE(Shown("Canvas/RatePanel"));
    EXPECT_FALSE(Shown("Canvas/ExitPanel"));
  }
  Touch("Canvas/Buttons/ButtonExit");
  EXPECT_TRUE(Shown("Canvas/ExitPanel"));
  BackKey();
  EXPECT_FALSE(Shown("Canvas/ExitPanel")) << "an open panel closes in any scene";
  // The loop left 1 stored, so this 0 comes from closing the panel.
  EXPECT_EQ(PlayerPrefs::GetInt("escbtn"), 0);
}

// --- The older main menu (list position 3) ---

TEST_F(OlderScenesTest, SoundButtonAlternatesThroughItsClickDetector) {
  Open("MainMenu");
  auto* face = At("SoundButton").GetComponent<SpriteRenderer>();
  ASSERT_EQ(face->sprite->name, "icon_sound_on");
  // The second round shows that the cycle closes: the detector's message is swapped on each touch
  // to name the opposite action, so turning the sound on has to restore "Disable_Sound" for the
  // next touch to work.
  for (int round = 0; round < 2; ++round) {
    Touch("SoundButton");
    EXPECT_EQ(PlayerPrefs::GetInt("sounds"), 0);
    EXPECT_EQ(face->sprite->name, "icon_sound_off");
    EXPECT_EQ(At("SoundButton").GetComponent<ClickedDetactorAds>()->SendMessageToTraget, "Enable_Sound");
    Touch("SoundButton");
    EXPECT_EQ(PlayerPrefs::GetInt("sounds"), 1);
    EXPECT_EQ(face->sprite->name, "icon_sound_on");
    EXPECT_EQ(At("SoundButton").GetComponent<ClickedDetactorAds>()->SendMessageToTraget, "Disable_Sound");
  }
}

TEST_F(OlderScenesTest, PlayLoadsPositionTwoASecondLaterWithTheButtonsOff) {
  Open("MainMenu");
  Touch("Canvas/Buttons/ButtonPlay");
  EXPECT_TRUE(Logged("play game"));
  // Another button on the same menu is checked, since the press has to block the others while the
  // load is pending.
  EXPECT_FALSE(At("Canvas/Buttons/ButtonRate").GetComponent<Button>()->enabled());
  RunFor(0.9f, kFrame);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
  RunUntilScene("GamePlay", 0.2f);
}

TEST_F(OlderScenesTest, StoreAndAddressButtonsOpenTheirAddresses) {
  Open("MainMenu");
  Touch("Canvas/Buttons/ButtonMore");
  Touch("Canvas/Buttons/ButtonPrivacy");
  // Opens the panel and no address, which is why four touches above and below add up to three
  // addresses.
  Touch("Canvas/Buttons/ButtonRate");
  EXPECT_TRUE(Shown("Canvas/RatePanel"));
  Touch("Canvas/RatePanel/ButtonRate");
  const auto& urls = Application::OpenedUrls();
  ASSERT_EQ(urls.size(), 3u);
  EXPECT_EQ(urls[0], AdsIds::moreGames);
  EXPECT_EQ(urls[1], AdsIds::PrivacyPolicy);
  EXPECT_EQ(urls[2], AdsIds::appId);
  // Two empty addresses would also compare equal, so this makes the comparison above mean
  // something.
  EXPECT_FALSE(AdsIds::appId.empty());
  EXPECT_TRUE(At("ratepart").GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_FALSE(Shown("Canvas/RatePanel"));
}

TEST_F(OlderScenesTest, ClassicButtonReturnsToTheMainMenuWithTheOlderSoundFlagOn) {
  Open("MainMenu");
  // Set to 0 first, so the 1 found below must come from the button.
  PlayerPrefs::SetInt("sounds", 0);
  Touch("Canvas/Buttons/ButtonClassic");
  Frames(5, kFrame);
  EXPECT_EQ(PlayerPrefs::GetInt("sounds"), 1);
  RunUntilScene("MainScene", 1.5f);
}

TEST_F(OlderScenesTest, TopGamesAndAccountBadgesStayHiddenInTheOlderMenu) {
  Open("MainMenu");
  EXPECT_FALSE(Shown("Canvas/TopGames")) << "the third scene of the list or later";
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(Shown("Canvas/Accounts/Account" + std::to_string(i)));
}

// --- The pause pop-up of the older set ---

class PausePopUpTest : public OlderScenesTest {
 protected:
  const char* kPopUp = "AdsPersistent/RewardedVideoCaller/PausePopUp";
  Vec3 CameraAt() { return Camera::main()->position(); }
  void OpenPopUp(const std::string& scene) {
    Open(scene);
    // Sent straight to the object, so a scene without a pause button can open the pop-up too.
    FindObject("RewardedVideoCaller")->SendMessage("Paused_Fun");
    Frames(1, kFrame);
    ASSERT_TRUE(Shown(kPopUp));
    // Opening moves the view to (100, 0, 0), where the pop-up's buttons can be touched; closing
    // has to bring it back.
    ASSERT_EQ(CameraAt(), (Vec3{100, 0, 0}));
  }
};

TEST_F(PausePopUpTest, BackAtListPositionThreeLoadsPositionTwoASecondLater) {
  OpenPopUp("MainMenu");
  Touch(std::string(kPopUp) + "/Back");
  RunFor(0.25f, kFrame);
  EXPECT_FALSE(Shown(kPopUp));
  EXPECT_EQ(CameraAt(), (Vec3{0, 0, -10})) << "the view comes back first";
  EXPECT_EQ(PlayerPrefs::GetInt("pause"), 0);
  // 0.85 s after the touch the old scene is still active. The load then has 0.3 s more to arrive,
  // which fits a delay of one second.
  RunFor(0.6f, kFrame);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
  RunUntilScene("GamePlay", 0.3f);
  EXPECT_TRUE(Logged("Go to the Previous Page "));
}

TEST_F(PausePopUpTest, TheOlderHomesPauseButtonOpensItAndHomeAndRestartLeave) {
  Open("Scene1");
  Touch("ButtonPause");
  EXPECT_TRUE(Shown(kPopUp));
  EXPECT_EQ(PlayerPrefs::GetInt("pause"), 1);
  Touch(std::string(kPopUp) + "/Restart");
  RunFor(1.1f, kFrame);
  // Restart ends in a scene of the same name, so the log line and the returned camera are the
  // signs that something happened.
  EXPECT_TRUE(Logged("Reload the Current Scene "));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Scene1");
  EXPECT_EQ(CameraAt(), (Vec3{0, 0, -10}));

  OpenPopUp("MainMenu");
  Time::timeScale = 0.5f;
  Touch(std::string(kPopUp) + "/Home");
  // At half speed the 0.2 s of game time before closing take 0.4 s of real time, so 0.45 s is just
  // past it.
  RunFor(0.45f, kFrame);
  EXPECT_EQ(Time::timeScale, 1) << "closing puts game time back to normal speed";
  RunUntilScene("Scene1", 1);
}

TEST_F(PausePopUpTest, ResumeAndTheSmallButtons) {
  OpenPopUp("Scene1");
  // The two sound buttons take each other's place: touching one stores the flag, hides it and
  // shows the other.
  Touch(std::string(kPopUp) + "/SoundOff");
  EXPECT_EQ(PlayerPrefs::GetInt("sounds"), 0);
  EXPECT_TRUE(Shown(std::string(kPopUp) + "/SoundOn"));
  EXPECT_FALSE(Shown(std::string(kPopUp) + "/SoundOff"));
  Touch(std::string(kPopUp) + "/SoundOn");
  EXPECT_EQ(PlayerPrefs::GetInt("sounds"), 1);
  EXPECT_TRUE(Shown(std::string(kPopUp) + "/SoundOff"));
  Touch(std::string(kPopUp) + "/Store");
  EXPECT_EQ(PlayerPrefs::GetInt("RateUs"), 1);
  Touch(std::string(kPopUp) + "/More");
  // The one address so far is from the store button; the one for more games must not be there yet.
  EXPECT_EQ(Application::OpenedUrls().size(), 1u) << "the more-games page opens half a second later";
  RunFor(0.5f, kFrame);
  ASSERT_EQ(Application::OpenedUrls().size(), 2u);
  EXPECT_EQ(Application::OpenedUrls()[1], AdsIds::moreGames);
  Touch(std::string(kPopUp) + "/Resume");
  RunFor(0.25f, kFrame);
  EXPECT_FALSE(Shown(kPopUp));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Scene1");
}

// --- The older loading scene and home ---

TEST_F(OlderScenesTest, LoadingFillsItsBarAsTheOlderMenuIsPreparedThenGoesThere) {
  Open("Loading");
  auto* bar = At("Canvas/ProgressFrame/ProgressBar").GetComponent<Image>();
  RunFor(0.3f, kFrame);
  EXPECT_EQ(bar->fillAmount, 0) << "Preload waits half a second";
  // The checks fall 0.3, 0.8 and 1.6 s after opening: before the wait ends, during the fill and
  // after it. At 0.8 s, 0.8 of 1.5 is about 0.53, well inside the wide bounds.
  RunFor(0.5f, kFrame);
  EXPECT_GT(bar->fillAmount, 0.3f);
  EXPECT_LT(bar->fillAmount, 0.8f) << "filled over a second and a half";
  EXPECT_FALSE(Preload::loadingFinished);
  RunFor(0.8f, kFrame);
  EXPECT_TRUE(Preload::loadingFinished);
  RunUntilScene("MainMenu", 1);
}

TEST_F(OlderScenesTest, OlderHomeButtonsGoToTheLoadingSceneAndBackToTheBoot) {
  Open("Scene1");
  EXPECT_TRUE(At("Sparkle").GetComponent<AnimateTiledTextureOnTrail>()->_isPlaying);
  Touch("ButtonOlderMenu");
  // The short limit matters: these buttons change scene at once, without the one-second delay of
  // the older menu's play button.
  RunUntilScene("Loading", 0.2f);
  Open("Scene1");
  Touch("ButtonIntro");
  RunUntilScene("Splash", 0.2f);
}

TEST_F(OlderScenesTest, TheOlderHomeTitleSlidesInFromAbove) {
  Open("Scene1");
  EXPECT_GT(At("Title").WorldPosition().y, 3) << "starts at the top";
  // One second is enough for the slide to finish; the tight tolerance asks for the resting height
  // itself, not a point on the way.
  RunFor(1, kFrame);
  EXPECT_NEAR(At("Title").WorldPosition().y, 1.2f, 1e-4);
}

}  // namespace
