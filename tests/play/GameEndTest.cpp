// The end of a game, pausing, the in-play menus, the way back, and coins that
// are kept whichever way the player leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/GlobalVariables.h"
#include "progress/PrefKeys.h"
#include "tests/play/PlayScene.h"

namespace {

namespace fs = std::filesystem;

// Brings the real play scene to the points where a game stops or is held: the end button, the way
// back to the menu, a pause, an open menu, and the engine's own pause and quit calls. A test sets
// up a known state, often through EarnCoins or a centre tap, calls a handler, then checks the
// globals, the pop-ups or the preference file. StoredAtNextLaunch reopens that file in place of
// the store in use, so the expected values are taken from the running game. The lambdas of the
// Background cases call this fixture's public helpers.
class GameEnd : public PlayScene {
 public:
  void SetUp() override {
    PlayScene::SetUp();
    OpenOwnPrefsFile("spinner-play");
  }
  // What the next launch finds in the preference file.
  int StoredAtNextLaunch(const char* key) {
    PlayerPrefs::ResetForTests();
    PlayerPrefs::Open(prefsFile().string());
    // An absent key gives -1, so a value that was never stored can't pass for a stored 0.
    return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key) : -1;
  }
  GameObject* GameOver() { return Find("Canvas/PopUps/PopUpGameOver"); }
  GameObject* Pause() { return Find("Canvas/PopUps/PopUpPause"); }
  std::string TextAt(GameObject* root, const char* path) { return root->Find(path)->GetComponent<Text>()->text; }
  // A started game in which the player has just earned a payout.
  void EarnCoins() {
    LoadPlay();
    TapCentre();
    // With no spin the body stays at the angles set below, so the turn that is counted is known
    // exactly.
    SetOmega(0);
    spinnerBody().SetRotation(10);
    // Four frames of 1/60 s are about 0.067 s, enough for physics steps to run and the new angle
    // to be noticed before the next jump.
    Frames(4, kFrame);
    // Bringing tempScore up to randomScore makes a payout due; the jump from 10 to 330 degrees,
    // across zero, then triggers it.
    spinner().tempScore = spinner().randomScore;
    spinnerBody().SetRotation(330);
    Frames(4, kFrame);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_GT(GlobalVariables::totalCoins, 100);
  }

};

TEST_F(GameEnd, EndButtonShowsTheResultsAndStoresCoinsAndHighScore) {
  EarnCoins();
  GameObject* menu = GameOver();
  spinner().ButtonEndClicked(menu);
  EXPECT_FALSE(RotateSpinner::canRotate);
  EXPECT_TRUE(menu->activeSelf());
  // EarnCoins leaves the score at 5, and with no earlier best in this test's preferences the same
  // 5 is the high score.
  EXPECT_EQ(TextAt(menu, "AnimationHolder/Body/ContentHolder/TextBGScore/ScoreResult"), "5");
  EXPECT_EQ(TextAt(menu, "AnimationHolder/Body/ContentHolder/TextBGHiScore/HiScoreResult"), "5");
  EXPECT_EQ(spinner().levelText->text, "Highest Score: 5");
  const int coins = GlobalVariables::totalCoins;
  EXPECT_EQ(StoredAtNextLaunch(PrefKeys::TotalCoins), coins);
  EXPECT_EQ(StoredAtNextLaunch(PrefKeys::HiScore), 5);
}

TEST_F(GameEnd, EndingTwiceShowsAndStoresOnce) {
  EarnCoins();
  GameObject* menu = GameOver();
  spinner().ButtonEndClicked(menu);
  const int stored = GlobalVariables::totalCoins;
  // The pop-up is hidden and the coins are raised by 1000 so that a second run of the end would
  // show: the menu would be active again and the stored sum would be larger.
  menu->SetActive(false);
  GlobalVariables::totalCoins += 1000;
  spinner().ButtonEndClicked(menu);
  EXPECT_FALSE(menu->activeSelf()) << "not shown again";
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCoins), stored) << "not stored again";
}

TEST_F(GameEnd, AfterTheEndInputAndCountingStopButTheSpinnerTurnsOn) {
  EarnCoins();
  SetOmega(800);
  spinner().ButtonEndClicked(GameOver());
  const int score = spinner().score;
  const float angle = spinnerBody().rotation();
  // The arc runs counter-clockwise, the same way as the positive speed of 800, so a flick that was
  // taken would add speed, while drag alone takes it below 800.
  Arc(2, 0, 60, 6);
  RunFor(2);
  EXPECT_EQ(spinner().score, score);
  EXPECT_NE(spinnerBody().rotation(), angle);
  EXPECT_LT(Omega(), 800) << "no flick was taken";
}

// The mend: coins earned in a game that never reached its end are kept.
struct LeaveCase {
  const char* how;
  // A plain function pointer, so the lambdas in the cases can't capture; they get the spinner as
  // their argument.
  void (*leave)(RotateSpinner&);
};

class CoinsKept : public GameEnd, public ::testing::WithParamInterface<LeaveCase> {};

// ButtonEndClicked is not called here, so the coins and the high score must have been stored by
// the way of leaving itself.
TEST_P(CoinsKept, EarnedCoinsAreThereAtTheNextLaunch) {
  EarnCoins();
  const int coins = GlobalVariables::totalCoins;
  GetParam().leave(spinner());
  EXPECT_EQ(StoredAtNextLaunch(PrefKeys::TotalCoins), coins) << GetParam().how;
  EXPECT_EQ(StoredAtNextLaunch(PrefKeys::HiScore), 5) << GetParam().how;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CoinsKept,
    ::testing::Values(LeaveCase{"back to the menu", [](RotateSpinner& s) { s.BackToMenu(); }},
                      LeaveCase{"sent to the background", [](RotateSpinner&) { Engine::Get().ApplicationPause(true); }},
                      LeaveCase{"quit", [](RotateSpinner&) { Engine::Get().ApplicationQuit(); }}));

TEST_F(GameEnd, CoinsPaidOutDuringTheLeavingSecondAreKeptToo) {
  EarnCoins();
  spinner().BackToMenu();
  spinner().tempScore = spinner().randomScore;  // the spinner still turns and pays while the scene goes
  spinnerBody().SetRotation(10);
  Frames(4, kFrame);
  // Read after the jump that follows BackToMenu, so a save made at the moment of that call would
  // not be enough for coins paid since.
  const int coins = GlobalVariables::totalCoins;
  // Outlasts the delay of about one second between BackToMenu and the change of scene.
  RunFor(1.1f);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "MainScene");
  EXPECT_EQ(StoredAtNextLaunch(PrefKeys::TotalCoins), coins);
}

TEST_F(GameEnd, BackToMenuFromThePauseRestoresTheTimeScaleThenLoadsTheMainScene) {
  LoadPlay();
  TapCentre();
  spinner().PauseGame(Pause());
  ASSERT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(Pause()->activeSelf());
  spinner().BackToMenu();
  // The scale is back at 1 as soon as the call returns, before any frame has run.
  EXPECT_EQ(Time::timeScale, 1);
  // 0.9 s is still short of the delayed load, and 0.2 s more passes it, which places the change of
  // scene between 0.9 and 1.1 s.
  RunFor(0.9f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
  RunFor(0.2f);
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MainScene");
}

TEST_F(GameEnd, PauseMutesTheSpinAndResumeBringsItBack) {
  LoadPlay();
  // This flick both starts the game and gives the spin whose sound is muted and brought back
  // below.
  Arc(2, 0, 60, 6);
  spinner().PauseGame(Pause());
  EXPECT_EQ(spinner().audiosource->volume, 0);
  const float angle = spinnerBody().rotation();
  RunFor(1);
  EXPECT_EQ(spinnerBody().rotation(), angle) << "no physics while paused";
  spinner().ResumeGame(Pause());
  EXPECT_EQ(Time::timeScale, 1);
  Frames(3, kFrame);
  EXPECT_GT(spinner().audiosource->volume, 0.3f);
  // ResumeGame sets the time scale at once, but the pop-up stays active until its closing
  // animation has run.
  RunFor(1.3f);
  EXPECT_FALSE(Pause()->activeSelf()) << "closed after its animation";
}

// Going to the background pauses only a game that is running.
struct BackgroundCase {
  const char* when;
  void (*arrange)(GameEnd&, RotateSpinner&);
  // False means that going to the background changes nothing, not that the game is running:
  // "already paused" is such a case.
  bool pauses;
};

class Background : public GameEnd, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(Background, PausesWithThePausePopUpOnlyDuringAGame) {
  const BackgroundCase c = GetParam();
  LoadPlay();
  c.arrange(*this, spinner());
  // Taken after the arrangement, because a case may already have changed them: when already
  // paused, the scale is 0 and the pop-up is shown, and both must stay so.
  const float scaleBefore = Time::timeScale;
  const bool pauseShownBefore = Pause()->activeSelf();
  Engine::Get().ApplicationPause(true);
  if (c.pauses) {
    EXPECT_EQ(Time::timeScale, 0) << c.when;
    EXPECT_TRUE(Pause()->activeSelf()) << c.when;
  } else {
    EXPECT_EQ(Time::timeScale, scaleBefore) << c.when;
    EXPECT_EQ(Pause()->activeSelf(), pauseShownBefore) << c.when;
  }
  Engine::Get().ApplicationPause(false);
  Frames(3, kFrame);
  if (c.pauses) {
    EXPECT_EQ(Time::timeScale, 0) << "coming back leaves it paused";
  }
}

INSTANTIATE_TEST_SUITE_P(
    When, Background,
    ::testing::Values(
        BackgroundCase{"during a game", [](GameEnd& t, RotateSpinner&) { t.TapCentre(); }, true},
        BackgroundCase{"before the first press", [](GameEnd&, RotateSpinner&) {}, false},
        BackgroundCase{"already paused",
                       [](GameEnd& t, RotateSpinner& s) {
                         t.TapCentre();
                         s.PauseGame(t.Pause());
                       },
                       false},
        BackgroundCase{"a menu open",
                       [](GameEnd& t, RotateSpinner& s) {
                         t.TapCentre();
                         s.OpenMenu(Engine::Get().FindByPath("Canvas/ShopGamePlay"));
                       },
                       false},
        BackgroundCase{"after the end",
                       [](GameEnd& t, RotateSpinner& s) {
                         t.TapCentre();
                         s.ButtonEndClicked(t.GameOver());
                       },
                       false}));

TEST_F(GameEnd, PurchaseInAMenuOpenedBeforeTheFirstPressShowsAtOnceAndPayoutsAddToIt) {
  // Stored before the scene loads, which is when the coins are read in; the 900 here less the 500
  // spent gives the 400 expected below.
  PlayerPrefs::SetInt(PrefKeys::TotalCoins, 900);
  LoadPlay();
  GameObject* shop = Find("Canvas/ShopGamePlay");
  spinner().OpenMenu(shop);
  EXPECT_FALSE(RotateSpinner::canRotate);
  GlobalVariables::totalCoins -= 500;  // what a purchase in the shop does
  spinner().CloseMenu(shop);
  EXPECT_TRUE(RotateSpinner::canRotate);
  // No frame has run since CloseMenu, so the call itself has to refresh the text and the sum that
  // later payouts are added to.
  EXPECT_EQ(spinner().coinsText->text, "400");
  EXPECT_EQ(spinner().coinsAtTheBeginningOfScene, 400);
  TapCentre();
  SetOmega(0);
  spinnerBody().SetRotation(10);
  Frames(4, kFrame);
  spinner().tempScore = spinner().randomScore;
  // Noted before the jump that pays it out, so the expected sum rests on the amount that was due.
  const int payout = spinner().randomCoins;
  spinnerBody().SetRotation(330);
  Frames(4, kFrame);
  // A payout added to the sum from before the purchase would give 900 + payout and bring the spent
  // coins back.
  EXPECT_EQ(GlobalVariables::totalCoins, 400 + payout);
}

}  // namespace
