// Personal records through the real scenes: what a flick left to come to rest
// adds, what counts as a spin, the game-over pop-up's "New record!", the
// moments the records reach the store, and the records read back and listed
// after a relaunch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "play/SpinRecorder.h"
#include "play/SpinScore.h"
#include "progress/PersonalRecords.h"
#include "progress/PrefKeys.h"
#include "progress/RecordTexts.h"
#include "tests/play/PlayScene.h"

namespace {

// Plays flicks through the real scenes and compares the totals in PersonalRecords with an
// independent measurement, with the pop-up texts and with the preference file. StartRun passes
// through the boot scene, so records placed in the store beforehand are read in before play
// begins. WatchUntilRest measures a spin from outside, frame by frame, and so also serves to let
// it run out. The later suites place older records, end or leave the game at a chosen moment and
// reopen the file to see what was written.
constexpr const char* kNewRecord = "Canvas/PopUps/PopUpGameOver/AnimationHolder/Body/ContentHolder/NewRecord";
constexpr const char* kPanel = "Canvas/PopUps/PopUpRecords";
constexpr const char* kPanelBody = "Canvas/PopUps/PopUpRecords/AnimationHolder/Body/";

// What a player watching the spinner frame by frame would measure.
struct Watched {
  float seconds = 0;  // from the first frame above 5 RPM to the first at rest
  double turns = 0;
  float topRpm = 0;
};

class RecordsTest : public PlayScene {
 public:
  void SetUp() override {
    PlayScene::SetUp();
    OpenOwnPrefsFile("spinner-records");
  }
  // The boot scene creates the progress, which reads the store; then play.
  void StartRun() {
    SceneManager::LoadScene("Splash");
    Frames(2, kFrame);
    LoadPlay();
  }
  void Flick() { Arc(2, 0, 60, 6); }
  Watched WatchUntilRest() {
    Watched w;
    bool started = false;
    float previous = spinnerBody().rotation();
    // Gives up after 150 seconds of game time, so a spinner that never stops fails the check below
    // instead of hanging the test.
    for (int frame = 0; frame < 150 * 60; ++frame) {
      Frames(1, kFrame);
      const float speed = std::fabs(Omega());
      const float angle = spinnerBody().rotation();
      // 30 degrees per second is 5 RPM, since one RPM is 6 degrees per second. Once started, the
      // watch goes on below that speed until rest.
      started = started || speed > 30;
      if (started) {
        w.seconds += kFrame;
        // The shortest way between the two angles, so that passing zero is no near-full turn: from
        // 350 to 10 degrees, -340 + 180 = -160 wraps to 200, and less 180 leaves 20. This holds
        // while a frame turns the spinner by less than 180 degrees.
        w.turns += std::fabs(SpinScore::Normalised(angle - previous + 180) - 180) / 360;
        w.topRpm = std::max(w.topRpm, speed / 6);
        if (speed == 0) break;
      }
      // Also kept up before the start, so the first counted frame measures its own turn alone.
      previous = angle;
    }
    EXPECT_EQ(Omega(), 0) << "came to rest";
    return w;
  }
  int StoredAtNextLaunch(const char* key) {
    PlayerPrefs::ResetForTests();
    PlayerPrefs::Open(prefsFile().string());
    // -1 marks a key that isn't in the file, apart from a stored 0.
    return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key) : -1;
  }
  GameObject* GameOver() { return Find("Canvas/PopUps/PopUpGameOver"); }
  void Run(float seconds) { RunFor(seconds, kFrame); }
  std::string TextAt(const std::string& path) { return Find(path)->GetComponent<Text>()->text; }
};

TEST_F(RecordsTest, AFlickLeftToComeToRestIsOneSpinOfTheLengthTurnsAndTopSpeedSeen) {
  StartRun();
  Flick();
  const Watched w = WatchUntilRest();
  ASSERT_GT(w.seconds, 20) << "a hard flick turns a long time";
  EXPECT_EQ(PersonalRecords::spins, 1);
  EXPECT_NEAR(PersonalRecords::topSpeedRpm, w.topRpm, 1);
  // The longest spin is kept in whole seconds, hence the tolerance of 1; the total time keeps
  // fractions and is held to 0.1.
  EXPECT_NEAR(PersonalRecords::longestSpinSeconds, w.seconds, 1);
  EXPECT_NEAR(PersonalRecords::spinningSeconds, w.seconds, 0.1);
  // The two may start a physics step apart: 80 degrees at the top speed.
  EXPECT_NEAR(PersonalRecords::revolutions, w.turns, 0.25);
  EXPECT_FALSE(Find(kNewRecord)->activeSelf()) << "a first game has no record to beat";
}

TEST_F(RecordsTest, OnlyASpeedAboveFiveRpmStartsASpin) {
  struct Case {
    float degreesPerSecond;
    // 25 degrees per second is about 4.2 RPM and 31 about 5.2, either side of the limit; -600
    // shows that the size of the speed counts and not its direction.
    int spins;
  } cases[] = {{25, 0}, {31, 1}, {-600, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degreesPerSecond);
    StartRun();
    // The count outlives the scene, so it is cleared for every case.
    PersonalRecords::spins = 0;
    SetOmega(c.degreesPerSecond);
    Frames(3, kFrame);
    EXPECT_EQ(PersonalRecords::spins, c.spins);
  }
}

TEST_F(RecordsTest, PausedTimeIsNoSpinningTime) {
  StartRun();
  TapCentre();
  SetOmega(2000);
  // Lets some spinning time be recorded first, so that the pause stops a count already under way.
  Frames(3, kFrame);
  spinner().PauseGame(Find("Canvas/PopUps/PopUpPause"));
  const double seconds = PersonalRecords::spinningSeconds;
  const double turns = PersonalRecords::revolutions;
  RunFor(3, kFrame);
  // Compared exactly: three seconds of paused frames may not add even a fraction.
  EXPECT_EQ(PersonalRecords::spinningSeconds, seconds);
  EXPECT_EQ(PersonalRecords::revolutions, turns);
}

// The records stored by an earlier run against what one flick does to them.
struct Beaten {
  const char* what;
  int storedTopSpeed, storedLongestSpin;  // 0: never stored
  float secondsBeforeTheEnd;
  const char* line;  // with the values now held; "" when nothing fell
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const Beaten& c, std::ostream* out) { *out << c.what; }

class BeatenRecords : public RecordsTest, public ::testing::WithParamInterface<Beaten> {};

TEST_P(BeatenRecords, TheGameOverPopUpNamesWhatFell) {
  const Beaten& c = GetParam();
  // A 0 leaves the key unset, which is how a first game differs from one with low records. Both
  // are set before StartRun, whose boot scene reads them.
  if (c.storedTopSpeed) PlayerPrefs::SetInt(PrefKeys::RecordTopSpeed, c.storedTopSpeed);
  if (c.storedLongestSpin) PlayerPrefs::SetInt(PrefKeys::RecordLongestSpin, c.storedLongestSpin);
  StartRun();
  Flick();
  RunFor(c.secondsBeforeTheEnd, kFrame);
  spinner().ButtonEndClicked(GameOver());
  Frames(1, kFrame);
  const std::string speed = RecordTexts::Speed(PersonalRecords::topSpeedRpm);
  const std::string length = RecordTexts::Duration(PersonalRecords::longestSpinSeconds);
  std::string line = c.line;
  // Puts the values reached in place of the capital words. The search minds case, so "Top speed
  // SPEED" keeps its label and changes its last word; a word that isn't in the line is passed
  // over.
  for (auto [name, value] : {std::pair{"SPEED", speed}, std::pair{"LENGTH", length}})
    if (auto at = line.find(name); at != std::string::npos) line.replace(at, std::string(name).size(), value);
  GameObject* shown = Find(kNewRecord);
  // An empty line means that no record fell, and then the label must be hidden as well as empty.
  EXPECT_EQ(shown->activeInHierarchy(), !line.empty());
  EXPECT_EQ(shown->GetComponent<Text>()->text, line);
}

// The top speed of 4000 degrees per second is about 667 RPM, so a stored 9999 can't fall, nor can
// 500 seconds within a few seconds of play. The spin of 4 seconds beats the stored 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeatenRecords,
    ::testing::Values(Beaten{"TopSpeed", 100, 500, 2, "New record! Top speed SPEED"},
                      Beaten{"LongestSpin", 9999, 2, 4, "New record! Longest spin LENGTH"},
                      Beaten{"Both", 100, 2, 4, "New records! Top speed SPEED, longest spin LENGTH"},
                      Beaten{"Neither", 9999, 500, 2, ""},
                      Beaten{"FirstGame", 0, 0, 4, ""}),
    [](const auto& info) { return std::string(info.param.what); });

// A spin goes on after the game has ended; the records follow it to rest,
// the pop-up with them, and the next save takes them in.
TEST_F(RecordsTest, ASpinCoastingAfterTheEndStillCountsToRest) {
  // Out of reach, so that the line names the longest spin alone.
  PlayerPrefs::SetInt(PrefKeys::RecordTopSpeed, 9999);
  PlayerPrefs::SetInt(PrefKeys::RecordLongestSpin, 2);
  StartRun();
  Flick();
  RunFor(3, kFrame);
  spinner().ButtonEndClicked(GameOver());
  // The spin has lasted about 3 seconds when the game ends, and whole seconds are stored.
  EXPECT_EQ(StoredAtNextLaunch(PrefKeys::RecordLongestSpin), 3) << "stored at the end";
  const Watched w = WatchUntilRest();
  // The watch begins only now, so the 3 seconds already turned are added to what it measured.
  EXPECT_NEAR(PersonalRecords::longestSpinSeconds, w.seconds + 3, 1.5);
  // The pop-up's text has to follow the record after the end, or it would still name the length
  // reached when it opened.
  EXPECT_EQ(TextAt(kNewRecord), "New record! Longest spin " + RecordTexts::Duration(PersonalRecords::longestSpinSeconds));
  spinner().BackToMenu();
  EXPECT_EQ(StoredAtNextLaunch(PrefKeys::RecordLongestSpin), PersonalRecords::longestSpinSeconds);
}

// Never every frame: only where the coins are stored.
struct SaveMoment {
  const char* how;
  void (*leave)(RecordsTest&, RotateSpinner&);
  // 2 suits the ways that save right after the two seconds of spinning; a case that spins on
  // before its last save asks for more.
  int longestAtLeast = 2;  // seconds the spin had turned by then
};

void PrintTo(const SaveMoment& c, std::ostream* out) { *out << c.how; }

class RecordsSaved : public RecordsTest, public ::testing::WithParamInterface<SaveMoment> {};

TEST_P(RecordsSaved, NotWhileSpinningButAtEachMomentTheCoinsAreStored) {
  StartRun();
  Flick();
  RunFor(2, kFrame);
  // Looked up in the open store, so it also shows that the key wasn't even set in memory.
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::RecordSpins)) << "not written while the spinner turns";
  GetParam().leave(*this, spinner());
  // Read after the leaving step, because the spin may have gone on and raised the records during
  // it.
  const int top = PersonalRecords::topSpeedRpm;
  const int turns = static_cast<int>(PersonalRecords::revolutions);
  ASSERT_GT(top, 0);
  EXPECT_EQ(StoredAtNextLaunch(PrefKeys::RecordSpins), 1);
  EXPECT_EQ(StoredAtNextLaunch(PrefKeys::RecordTopSpeed), top);
  // The spin goes on turning around the save, so the stored whole number may be one off.
  EXPECT_NEAR(StoredAtNextLaunch(PrefKeys::RecordRevolutions), turns, 1);
  EXPECT_GE(StoredAtNextLaunch(PrefKeys::RecordSpinTime), GetParam().longestAtLeast);
  EXPECT_GE(StoredAtNextLaunch(PrefKeys::RecordLongestSpin), GetParam().longestAtLeast);
  EXPECT_EQ(StoredAtNextLaunch(PrefKeys::RecordLongestSpin), PersonalRecords::longestSpinSeconds);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, RecordsSaved,
    ::testing::Values(
        SaveMoment{"EndOfAGame", [](RecordsTest& t, RotateSpinner& s) { s.ButtonEndClicked(t.GameOver()); }},
        SaveMoment{"BackToTheMenu", [](RecordsTest&, RotateSpinner& s) { s.BackToMenu(); }},
        SaveMoment{"PlayAgain",
                   [](RecordsTest& t, RotateSpinner& s) {
                     s.ButtonEndClicked(t.GameOver());
                     s.ButtonTryAgainClicked();
                     // 2 seconds of spinning and these 1.1 make at least 3 whole seconds, which
                     // this case expects: the save at the end button alone would hold only 2.
                     t.Run(1.1f);  // the spin coasts on until the scene goes
                     ASSERT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
                   },
                   3},
        SaveMoment{"Background", [](RecordsTest&, RotateSpinner&) { Engine::Get().ApplicationPause(true); }},
        SaveMoment{"Quit", [](RecordsTest&, RotateSpinner&) { Engine::Get().ApplicationQuit(); }}),
    [](const auto& info) { return std::string(info.param.how); });

TEST_F(RecordsTest, AfterARelaunchTheRecordsAreReadBackAndListedInTheRecordsPanel) {
  StartRun();
  Flick();
  WatchUntilRest();
  spinner().BackToMenu();
  // Copied into locals, because Relaunch clears the records held in memory.
  const int top = PersonalRecords::topSpeedRpm, longest = PersonalRecords::longestSpinSeconds;
  // Cut to whole numbers, as they come back from the store; the exact comparisons after the
  // relaunch rest on that.
  const int turns = static_cast<int>(PersonalRecords::revolutions);
  const int seconds = static_cast<int>(PersonalRecords::spinningSeconds);
  Relaunch();
  // Shows that the old values are gone from memory, so those found after the boot scene come from
  // the store.
  ASSERT_EQ(PersonalRecords::spins, 0) << "a fresh process";
  SceneManager::LoadScene("Splash");
  Frames(2, kFrame);
  EXPECT_EQ(PersonalRecords::topSpeedRpm, top);
  EXPECT_EQ(PersonalRecords::longestSpinSeconds, longest);
  EXPECT_EQ(PersonalRecords::spins, 1);
  EXPECT_EQ(PersonalRecords::revolutions, turns);
  EXPECT_EQ(PersonalRecords::spinningSeconds, seconds);

  SceneManager::LoadScene("MainScene");
  Frames(2, kFrame);
  Find("Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/ButtonRecords")->GetComponent<Button>()->OnClick();
  Frames(2, kFrame);
  ASSERT_TRUE(Find(kPanel)->activeInHierarchy());
  EXPECT_EQ(TextAt(std::string(kPanelBody) + "TopSpeed/Value"), RecordTexts::Speed(top));
  EXPECT_EQ(TextAt(std::string(kPanelBody) + "LongestSpin/Value"), RecordTexts::Duration(longest));
  EXPECT_EQ(TextAt(std::string(kPanelBody) + "Spins/Value"), "1");
  EXPECT_EQ(TextAt(std::string(kPanelBody) + "Revolutions/Value"), std::to_string(turns));
  EXPECT_EQ(TextAt(std::string(kPanelBody) + "SpinTime/Value"), RecordTexts::Duration(seconds));

  Find(std::string(kPanelBody) + "ButtonClose")->GetComponent<Button>()->OnClick();
  // The panel is switched off when its closing animation is over, not at the click.
  RunFor(1.3f, kFrame);
  EXPECT_FALSE(Find(kPanel)->activeSelf()) << "its back control closes it";
}

}  // namespace
