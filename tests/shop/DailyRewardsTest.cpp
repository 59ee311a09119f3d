// The daily-reward pop-up on its real prefab: what a start shows, what
// collecting counts and pays, and when the last visit is written.
#include "shop/DailyRewards.h"

#include <climits>

#include "platform/anim/Animator.h"
#include "platform/core/SceneLoader.h"
#include "platform/device/Clock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GlobalVariables.h"
#include "tests/support/TestEngine.h"

namespace {

// Runs the pop-up from a stored visit, a stored day and a set clock, then reads back what the
// player sees and what has been written. Start prepares those inputs and lets one frame pass. The
// tests then set a balance, collect or tap a tile, let time run, and compare coins, counter text
// and animator states. The day on show is held in the class-wide DailyRewards::LevelReward as well
// as in the preference of that name. popUp and rewards are null until Start has run, so each test
// calls it first.
class DailyRewardsTest : public TestEngine {
 protected:
  // Stores the last visit and the streak day, sets today's clock, and loads the pop-up.
  void Start(const char* lastVisit, int levelReward, const char* today) {
    // A null lastVisit stands for a first run: neither preference is stored, and levelReward is
    // ignored.
    if (lastVisit) {
      // The parsed date is dereferenced unchecked, so lastVisit must be valid in the form
      // "2024-03-14 22:00:00".
      PlayerPrefs::SetString("VremeQuit", DailyRewardStreak::VremeQuitText(*LocalDateTime::ParseIso(lastVisit)));
      PlayerPrefs::SetInt("LevelReward", levelReward);
    }
    // The clock is set before the prefab is loaded, because the pop-up compares today with the
    // stored visit when it starts.
    ASSERT_TRUE(Clock::SetStart(std::string(today)));
    GameObject& canvas = MakeObject("Canvas");
    canvas.AddComponent<Canvas>();
    popUp = SceneLoader::InstantiatePrefab("DailyReward", &canvas);
    ASSERT_NE(popUp, nullptr);
    rewards = popUp->GetComponent<DailyRewards>();
    ASSERT_NE(rewards, nullptr);
    Frames(1);
  }
  std::string PopUpState() { return popUp->GetComponent<Animator>()->GetCurrentStateName(); }
  std::string TileState(const std::string& tile) {
    return engine().FindByName(tile)->GetComponent<Animator>()->GetCurrentStateName();
  }
  // A tile counts as highlighted when its Image child has the plain opaque white tint, compared
  // exactly; a dimmed or half-faded tile gives false.
  bool Highlighted(int day) {
    Color c = engine().FindByName("Day" + std::to_string(day))->Find("Image")->GetComponent<Image>()->color;
    return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1;
  }
  std::string Counter() { return popUp->Find("AnimationHolder/Body/CoinsHolder/AnimationHolder/Text")->GetComponent<Text>()->text; }

  GameObject* popUp = nullptr;
  DailyRewards* rewards = nullptr;
};

struct StreakCase {
  const char* lastVisit;
  int levelReward;
  const char* today;
  const char* popUp;  // the pop-up's state after the start
  int shownDay;       // 0: nothing shown
  const char* animatedTile;
};

class DailyRewardsStreak : public DailyRewardsTest, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(DailyRewardsStreak, StartShowsTheRightDay) {
  const StreakCase& c = GetParam();
  Start(c.lastVisit, c.levelReward, c.today);
  EXPECT_EQ(PopUpState(), c.popUp);
  // With nothing shown there is no tile to look at, so the case ends once the stored day is seen
  // to be unchanged.
  if (c.shownDay == 0) {
    EXPECT_EQ(PlayerPrefs::GetInt("LevelReward"), c.levelReward) << "nothing written";
    return;
  }
  EXPECT_EQ(DailyRewards::LevelReward, c.shownDay);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelReward"), c.shownDay);
  EXPECT_TRUE(Highlighted(c.shownDay));
  EXPECT_EQ(TileState(c.animatedTile), "DailyRewardDay");
}

// Dates decide, not hours: 22:00 to 08:00 is ten hours and moves day 2 on to day 3, while fifteen
// hours within 14 March show nothing. From 29 April to 1 May a day is missed, so the count
// restarts at 1. The day after day 6 also leads back to 1.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DailyRewardsStreak,
    ::testing::Values(StreakCase{"2024-03-14 22:00:00", 2, "2024-03-15 08:00:00", "DailyRewardArrival", 3, "Day3"},
                      StreakCase{"2024-03-14 08:00:00", 2, "2024-03-14 23:00:00", "Hidden", 0, ""},
                      StreakCase{"2024-03-13 12:00:00", 4, "2024-03-15 12:00:00", "DailyRewardArrival", 1, "DayOne"},
                      StreakCase{"2024-04-30 12:00:00", 1, "2024-05-01 12:00:00", "DailyRewardArrival", 2, "Day2"},
                      StreakCase{"2024-04-29 12:00:00", 1, "2024-05-01 12:00:00", "DailyRewardArrival", 1, "Day1"},
                      StreakCase{"2024-02-28 12:00:00", 3, "2024-03-01 12:00:00", "DailyRewardArrival", 4, "Day4"},
                      StreakCase{"2023-12-31 12:00:00", 5, "2024-01-01 12:00:00", "DailyRewardArrival", 6, "Day6"},
                      StreakCase{"2023-12-30 12:00:00", 5, "2024-01-01 12:00:00", "DailyRewardArrival", 1, "Day1"},
                      StreakCase{"2024-03-14 12:00:00", 6, "2024-03-15 12:00:00", "DailyRewardArrival", 1, "Day1"}));

TEST_F(DailyRewardsTest, FirstRunStoresDayZeroShowsNothingAndAPauseStartsTheStreak) {
  Start(nullptr, 0, "2024-03-14 09:00:00");
  EXPECT_EQ(PopUpState(), "Hidden");
  EXPECT_TRUE(PlayerPrefs::HasKey("LevelReward"));
  EXPECT_EQ(PlayerPrefs::GetInt("LevelReward"), 0);
  // The start has written only the day; the visit date comes with this pause, and the next start
  // needs it to find a streak.
  engine().ApplicationPause(true);
  EXPECT_TRUE(PlayerPrefs::HasKey("VremeQuit"));
  EXPECT_EQ(PlayerPrefs::GetString("VremeQuit"), DailyRewardStreak::VremeQuitText(Clock::Now()));
}

TEST_F(DailyRewardsTest, CollectingDayFourCountsUpInTenStepsPaysAndSlidesOut) {
  Start("2024-03-14 12:00:00", 3, "2024-03-15 12:00:00");
  ASSERT_EQ(DailyRewards::LevelReward, 4);
  GlobalVariables::totalCoins = 100;
  rewards->Collect();
  // The first value is read before any time has passed: Collect itself puts the first tenth of
  // 400, "40", on the counter.
  std::vector<std::string> shown{Counter()};
  for (int i = 0; i < 12; ++i) {
    // Sampling must be at least as fine as the counting, or a value would be skipped and fewer
    // than ten collected. Twelve samples of 0.07 s cover 0.84 s, enough for the nine steps that
    // remain.
    RunFor(0.07f, 0.01f);
    if (shown.back() != Counter()) shown.push_back(Counter());
  }
  EXPECT_EQ(shown.front(), "40");
  EXPECT_EQ(shown.back(), "400");
  EXPECT_EQ(shown.size(), 10u);
  EXPECT_EQ(GlobalVariables::totalCoins, 500) << "the counted amount is paid";
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 500);
  EXPECT_TRUE(PlayerPrefs::HasKey("VremeQuit"));
  RunFor(0.25f);
  EXPECT_EQ(PopUpState(), "DailyRewardDeparting");
  // This second call comes while the pop-up is already leaving; the full second after it would let
  // another count finish and show up in the balance.
  rewards->Collect();
  RunFor(1.0f);
  EXPECT_EQ(GlobalVariables::totalCoins, 500) << "once per showing";
}

TEST_F(DailyRewardsTest, APayoutStopsAtTheLargestBalance) {
  Start("2024-03-14 12:00:00", 3, "2024-03-15 12:00:00");
  // Day 4 pays 400 but only 100 fit below INT_MAX, so a plain addition would overflow; the balance
  // has to stop at the limit, in memory and in the preferences.
  GlobalVariables::totalCoins = INT_MAX - 100;
  rewards->Collect();
  RunFor(1.0f);
  EXPECT_EQ(GlobalVariables::totalCoins, INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), INT_MAX);
}

TEST_F(DailyRewardsTest, SixthDayCollectOnlyMarksTakenAndPaysItsThousand) {
  Start("2024-03-14 12:00:00", 5, "2024-03-15 12:00:00");
  ASSERT_EQ(DailyRewards::LevelReward, 6);
  GlobalVariables::totalCoins = 100;
  rewards->Collect();
  RunFor(1.0f);
  EXPECT_TRUE(rewards->rewardCompleted);
  EXPECT_EQ(Counter(), "0") << "nothing counts on day six";
  EXPECT_EQ(GlobalVariables::totalCoins, 1100);
  // Collect has already paid the 1000 (100 + 1000 = 1100), so taking the sixth reward afterwards
  // must leave the balance alone.
  rewards->TakeSixthReward();
  EXPECT_EQ(GlobalVariables::totalCoins, 1100);
  // Day six does not slide out by itself in this test; the departure is asked for here and is
  // visible one frame later.
  rewards->HideAfterSixtDay();
  Frames(1);
  EXPECT_EQ(PopUpState(), "DailyRewardDeparting");
}

// Taps a control of the pop-up as the player does, through its button.
void Tap(GameObject* control) {
  ASSERT_NE(control, nullptr);
  control->GetComponent<Button>()->OnClick();
}

TEST_F(DailyRewardsTest, OnDaysOneToFiveTheSixthDayTileOnlyShowsAndCollectStillPays) {
  // Each pair leads to the stored day plus one, except the first, whose two-day gap gives day 1.
  // Together they cover days 1 to 5.
  const struct { const char* lastVisit; int storedDay; } days[] = {
      {"2024-03-13 12:00:00", 0},  // restart: day 1
      {"2024-03-14 12:00:00", 1}, {"2024-03-14 12:00:00", 2},
      {"2024-03-14 12:00:00", 3}, {"2024-03-14 12:00:00", 4},
  };
  for (const auto& d : days) {
    // The framework has already called SetUp once, so each round first closes the running engine
    // and then opens a fresh one. The last round is closed by the framework's own TearDown.
    TearDown();
    SetUp();
    Start(d.lastVisit, d.storedDay, "2024-03-15 12:00:00");
    const int day = DailyRewards::LevelReward;
    ASSERT_LE(day, 5);
    GlobalVariables::totalCoins = 100;
    Tap(engine().FindByName("Day6"));
    RunFor(1.0f);
    EXPECT_EQ(GlobalVariables::totalCoins, 100) << "day " << day;
    EXPECT_FALSE(rewards->rewardCompleted) << "day " << day;
    EXPECT_EQ(Counter(), "0") << "day " << day;

    Tap(popUp->Find("AnimationHolder/Body/ButtonCollect"));
    RunFor(1.5f);
    // The table is indexed by the day itself, so entry 0 belongs to no reward day.
    const int amount = DailyRewards::DailyRewardAmount[static_cast<size_t>(day)];
    EXPECT_EQ(Counter(), std::to_string(amount)) << "day " << day;
    EXPECT_EQ(GlobalVariables::totalCoins, 100 + amount) << "day " << day;
    EXPECT_EQ(PopUpState(), "DailyRewardDeparting") << "day " << day;
  }
}

TEST_F(DailyRewardsTest, TheClassWideAmountsAreTheOnesCountedAndPaid) {
  // The changed table has a value for day 4 that differs from the usual 400, so a fixed amount
  // elsewhere would be noticed: entry 4 is 70, and 100 + 70 = 170.
  DailyRewards::DailyRewardAmount = {0, 10, 20, 30, 70, 50, 60};
  Start("2024-03-14 12:00:00", 3, "2024-03-15 12:00:00");
  ASSERT_EQ(DailyRewards::LevelReward, 4);
  GlobalVariables::totalCoins = 100;
  rewards->Collect();
  RunFor(1.0f);
  EXPECT_EQ(Counter(), "70");
  EXPECT_EQ(GlobalVariables::totalCoins, 170);
}

TEST_F(DailyRewardsTest, CollectWithoutAShowingPaysNothing) {
  // Both times fall on the same date, so the pop-up stays hidden and Collect has no reward to pay.
  Start("2024-03-14 08:00:00", 2, "2024-03-14 20:00:00");
  GlobalVariables::totalCoins = 100;
  rewards->Collect();
  RunFor(1.0f);
  EXPECT_EQ(GlobalVariables::totalCoins, 100);
}

}  // namespace
