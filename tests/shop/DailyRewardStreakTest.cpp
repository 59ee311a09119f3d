/*
 * Checks the daily reward's rules as plain calculations, with dates and stored values passed in as
 * arguments. DecideShowing turns the last visit, the stored day and today into a Showing, which
 * says what to show and what to store. RewardTaking then lets a day's reward be taken once, and
 * MoneyCount gives the numbers a counter runs through on its way to the new total. The streak
 * tests share a fixture that fixes the time locale, because the last visit is kept as text; the
 * tests of taking and counting need no such setup.
 */
#include "shop/DailyRewardStreak.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/device/LocaleDateTime.h"
#include "tests/support/LogCapture.h"

namespace {

using DailyRewardStreak::Outcome;
using DailyRewardStreak::Showing;

// A text that does not parse fails the test but still returns a default date, so the remaining
// cases run.
LocalDateTime Iso(const char* text) {
  std::optional<LocalDateTime> t = LocalDateTime::ParseIso(text);
  EXPECT_TRUE(t) << text;
  return t.value_or(LocalDateTime{});
}

class DailyRewardStreakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stored text is the C locale's here, whatever the environment says.
    cLocale_ = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    // uselocale changes the calling thread alone and returns the locale it had, which TearDown
    // puts back.
    previous_ = uselocale(cLocale_);
  }
  void TearDown() override {
    // The old locale goes back first: freeing one that the thread still uses is undefined
    // behaviour.
    uselocale(previous_);
    freelocale(cLocale_);
  }

 private:
  locale_t cLocale_ = static_cast<locale_t>(0);
  locale_t previous_ = LC_GLOBAL_LOCALE;
  const LogCapture log_;
};

struct StreakCase {
  const char* lastVisit;  // "VremeQuit"
  const char* today;
  int levelReward;        // stored "LevelReward"
  Outcome outcome;
  // A 0 also means that the stored day is left as it was and nothing is written.
  int shownDay;           // 0 = nothing shown
  const char* tile;
};

// The time of day differs on purpose: only calendar dates count.
const StreakCase kStreakCases[] = {
    {"2024-03-14 23:50:00", "2024-03-15 00:10:00", 2, Outcome::Continue, 3, "Day3"},
    {"2024-03-14 08:00:00", "2024-03-14 22:00:00", 2, Outcome::None, 0, ""},
    {"2024-03-13 12:00:00", "2024-03-15 12:00:00", 2, Outcome::RestartOne, 1, "DayOne"},
    {"2024-04-30 12:00:00", "2024-05-01 12:00:00", 2, Outcome::Continue, 3, "Day3"},
    {"2024-04-29 12:00:00", "2024-05-01 12:00:00", 2, Outcome::Restart, 1, "Day1"},
    {"2024-02-28 12:00:00", "2024-03-01 12:00:00", 2, Outcome::Continue, 3, "Day3"},
    {"2023-12-31 12:00:00", "2024-01-01 12:00:00", 2, Outcome::Continue, 3, "Day3"},
    {"2023-12-30 12:00:00", "2024-01-01 12:00:00", 2, Outcome::Restart, 1, "Day1"},
    {"2024-03-14 12:00:00", "2024-03-15 12:00:00", 6, Outcome::Continue, 1, "Day1"},
    {"2024-03-14 12:00:00", "2024-03-15 12:00:00", 0, Outcome::Continue, 1, "Day1"},
    {"2024-02-29 12:00:00", "2024-03-01 12:00:00", 5, Outcome::Continue, 6, "Day6"},
    {"2024-05-30 12:00:00", "2024-06-01 12:00:00", 2, Outcome::Restart, 1, "Day1"},
    {"2024-06-30 12:00:00", "2024-07-01 12:00:00", 2, Outcome::Continue, 3, "Day3"},
    {"2024-03-14 12:00:00", "2024-04-14 12:00:00", 2, Outcome::Restart, 1, "Day1"},
    {"2024-03-14 12:00:00", "2024-03-20 12:00:00", 6, Outcome::RestartOne, 1, "DayOne"},
    // The rules look at day fields only across a month or year change, and a clock
    // set back within a month shows nothing.
    {"2024-01-31 12:00:00", "2024-03-01 12:00:00", 2, Outcome::Continue, 3, "Day3"},
    {"2022-12-31 12:00:00", "2024-01-01 12:00:00", 2, Outcome::Continue, 3, "Day3"},
    {"2024-03-20 12:00:00", "2024-03-14 12:00:00", 2, Outcome::None, 0, ""},
};

// In the table a missed day has two outcomes. Within one month, 13 to 15 March, it is RestartOne
// with the tile "DayOne"; across a month's end, 29 April to 1 May, it is Restart with "Day1". Both
// show day 1. A stored 6 followed by the next day wraps to day 1 but counts as Continue.
TEST_F(DailyRewardStreakTest, StreakTableOverDates) {
  for (const StreakCase& c : kStreakCases) {
    SCOPED_TRACE(std::string(c.lastVisit) + " -> " + c.today + " day " +
                 std::to_string(c.levelReward));
    // The last visit goes through the game's own text format, so each row also checks that what is
    // written can be read back.
    std::string stored = DailyRewardStreak::VremeQuitText(Iso(c.lastVisit));
    Showing s = DailyRewardStreak::DecideShowing(c.levelReward, stored, Iso(c.today));
    EXPECT_FALSE(s.firstRun);
    EXPECT_EQ(s.outcome, c.outcome) << DailyRewardStreak::OutcomeName(s.outcome);
    EXPECT_EQ(s.show, c.shownDay != 0);
    EXPECT_EQ(s.storeLevelReward, c.shownDay != 0);
    // When nothing is shown the stored day comes back unchanged: a second visit on 14 March keeps
    // 2.
    EXPECT_EQ(s.levelReward, c.shownDay != 0 ? c.shownDay : c.levelReward);
    EXPECT_EQ(s.activeDay, c.shownDay);
    EXPECT_EQ(s.animatedTile, c.tile);
  }
}

// With no last visit the stored 4 is dropped and 0 is to be stored, although nothing is shown; in
// the table, storing and showing go together. A missing value is normal here, so it logs no
// warning.
TEST_F(DailyRewardStreakTest, FirstRunStoresDayZeroAndShowsNothing) {
  Showing s = DailyRewardStreak::DecideShowing(4, std::nullopt, Iso("2024-03-15 10:00:00"));
  EXPECT_TRUE(s.firstRun);
  EXPECT_FALSE(s.show);
  EXPECT_TRUE(s.storeLevelReward);
  EXPECT_EQ(s.levelReward, 0);
  EXPECT_FALSE(Log::CapturedContains("[warning]"));
}

// A last visit in ISO form is accepted beside the format VremeQuitText writes: 14 to 15 March
// carries day 2 on to day 3.
TEST_F(DailyRewardStreakTest, AnIsoVremeQuitStillCountsAsTheLastVisit) {
  Showing s = DailyRewardStreak::DecideShowing(2, std::string("2024-03-14 21:00:00"),
                                               Iso("2024-03-15 10:00:00"));
  EXPECT_EQ(s.outcome, Outcome::Continue);
  EXPECT_EQ(s.levelReward, 3);
}

TEST_F(DailyRewardStreakTest, AnUnreadableVremeQuitIsAFirstRunWithAWarning) {
  // The last text is well formed but names a day that does not exist, so checking the shape alone
  // would let it through.
  const char* stored[] = {"", "garbage", "14.03.2024 21:00:00", "2024-02-30 10:00:00"};
  for (const char* text : stored) {
    // Cleared for each text, or the warning of an earlier one would satisfy the check below.
    Log::ClearCaptured();
    Showing s = DailyRewardStreak::DecideShowing(3, std::string(text), Iso("2024-03-15 10:00:00"));
    EXPECT_TRUE(s.firstRun) << text;
    EXPECT_FALSE(s.show) << text;
    EXPECT_EQ(s.levelReward, 0) << text;
    EXPECT_TRUE(Log::CapturedContains("[warning] DailyRewards: stored \"VremeQuit\"")) << text;
  }
}

// The accepted range is 0 to 6. The values -1 and 7 lie just outside it and are logged as well as
// read as 0, while 6 is kept.
TEST_F(DailyRewardStreakTest, AStoredLevelRewardOutsideTheStreakIsReadAsZero) {
  for (int stored : {-1, 7, 1000}) {
    Log::ClearCaptured();
    EXPECT_EQ(DailyRewardStreak::ReadLevelReward(stored), 0);
    EXPECT_TRUE(Log::CapturedContains("\"LevelReward\"")) << stored;
  }
  EXPECT_EQ(DailyRewardStreak::ReadLevelReward(std::nullopt), 0);
  EXPECT_EQ(DailyRewardStreak::ReadLevelReward(6), 6);
}

// amount and payout differ on purpose. Day 6 pays 1000 with no count-up and an amount of 0; day 4
// when not offered still reports 400 but pays nothing.
struct TakeCase {
  int day;
  bool offered;
  bool countUp;
  int amount;
  int payout;
};

TEST(RewardTakingTest, CollectTakesTheDayOnceAndPaysItsAmount) {
  const TakeCase cases[] = {
      {1, true, true, 100, 100},  {4, true, true, 400, 400},   {5, true, true, 500, 500},
      {6, true, false, 0, 1000},  {4, false, true, 400, 0},    {0, false, true, 0, 0},
  };
  for (const TakeCase& c : cases) {
    DailyRewardStreak::RewardTaking taking(c.day, c.offered, DailyRewardStreak::kDailyRewardAmount);
    auto first = taking.Collect();
    EXPECT_EQ(first.countUp, c.countUp) << c.day;
    EXPECT_EQ(first.amount, c.amount) << c.day;
    EXPECT_EQ(first.payout, c.payout) << c.day;
    EXPECT_TRUE(taking.RewardCompleted());
    // The first Collect uses up the taking even when it paid nothing, so each of the three ways to
    // take gives nothing afterwards.
    for (auto again : {taking.Collect(), taking.TakeReward(), taking.TakeSixthReward()}) {
      EXPECT_FALSE(again.countUp) << c.day;
      EXPECT_EQ(again.payout, 0) << c.day;
    }
  }
}

TEST(RewardTakingTest, SixthDayControlsPayTheThousandOnceWithoutCounting) {
  DailyRewardStreak::RewardTaking sixth(6, true, DailyRewardStreak::kDailyRewardAmount);
  auto taken = sixth.TakeSixthReward();
  EXPECT_FALSE(taken.countUp);
  EXPECT_EQ(taken.payout, 1000);
  EXPECT_EQ(sixth.TakeReward().payout, 0);

  // A new object is needed because the one above is already used up; this one shows that
  // TakeReward alone also pays the sixth day.
  DailyRewardStreak::RewardTaking viaTakeReward(6, true, DailyRewardStreak::kDailyRewardAmount);
  taken = viaTakeReward.TakeReward();
  EXPECT_FALSE(taken.countUp);
  EXPECT_EQ(taken.payout, 1000);
}

// Pressing the tile on days 0 to 5 must not complete the taking, or the player would lose that
// day's own reward. The Collect that follows still pays the full amount.
TEST(RewardTakingTest, TheSixthDayTileDoesNothingOnTheOtherDays) {
  for (int day = 0; day <= 5; ++day) {
    DailyRewardStreak::RewardTaking taking(day, true, DailyRewardStreak::kDailyRewardAmount);
    auto tile = taking.TakeSixthReward();
    EXPECT_EQ(tile.payout, 0) << day;
    EXPECT_FALSE(tile.countUp) << day;
    EXPECT_FALSE(taking.RewardCompleted()) << day << ": the day's own collect is still to come";
    EXPECT_EQ(taking.Collect().payout, DailyRewardStreak::AmountForDay(DailyRewardStreak::kDailyRewardAmount, day))
        << day;
  }
}

// Collects the values from the shown number to that number plus kolicina. The limit of 1000 values
// turns a count that does not finish into a failed comparison instead of a hang.
std::vector<int> CountUp(const char* shown, int kolicina) {
  DailyRewardStreak::MoneyCount count(shown, kolicina);
  std::vector<int> values;
  while (!count.Done() && values.size() < 1000) values.push_back(count.Next());
  return values;
}

// A step is a tenth of the amount: 400 gives steps of 40, and 100 on top of 100 gives steps of 10
// up to 200. An amount of 0 is done before the first step.
TEST(MoneyCountTest, DayFourCountsUpInTenSteps) {
  EXPECT_EQ(CountUp("0", DailyRewardStreak::AmountForDay(DailyRewardStreak::kDailyRewardAmount, 4)),
            (std::vector<int>{40, 80, 120, 160, 200, 240, 280, 320, 360, 400}));
  EXPECT_EQ(CountUp("100", 100), (std::vector<int>{110, 120, 130, 140, 150, 160, 170, 180, 190, 200}));
  EXPECT_TRUE(CountUp("0", 0).empty());
}

// The tenth is cut to a whole number and the last step lands on the target: 25 moves by 2 up to
// 24, then to 25. For 7 the tenth is 0, so it arrives in one step. A negative amount counts down,
// 50 to 30 by 2.
TEST(MoneyCountTest, AmountsThatAreNotMultiplesOfTenStillArrive) {
  EXPECT_EQ(CountUp("0", 25), (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 25}));
  EXPECT_EQ(CountUp("0", 7), (std::vector<int>{7}));
  EXPECT_EQ(CountUp("50", -20), (std::vector<int>{48, 46, 44, 42, 40, 38, 36, 34, 32, 30}));
}

TEST(MoneyCountTest, AnUnreadableCounterTextCountsFromZero) {
  const LogCapture log;
  // The leading 12 is not used: counting from it would end at 112, not 100.
  std::vector<int> values = CountUp("12abc", 100);
  EXPECT_EQ(values.back(), 100);
  EXPECT_EQ(values.size(), 10u);
  EXPECT_TRUE(Log::CapturedContains("12abc"));
  // 2147483600 plus 500 does not fit in an int, so the count ends at the largest int instead of
  // wrapping to a negative number.
  values = CountUp("2147483600", 500);
  EXPECT_EQ(values.back(), 2147483647);
}

// Days are looked up from 1 to 6; 0 and 7 are the nearest values outside, and they give 0 like the
// far ones.
TEST(DailyRewardAmountTest, NoAmountOutsideTheStreakDays) {
  for (int day : {-1, 0, 7, 100})
    EXPECT_EQ(DailyRewardStreak::AmountForDay(DailyRewardStreak::kDailyRewardAmount, day), 0) << day;
}

// Uses amounts unlike the game's own, so a payout fixed in the code would fail: day 3 pays 30 and
// day 6 pays 60, not 1000. The entry at index 0 stands for no day, which lets the day itself be
// the index.
TEST(DailyRewardAmountTest, TheAmountsGivenAreTheOnesCountedAndPaid) {
  const DailyRewardStreak::Amounts amounts = {0, 10, 20, 30, 40, 50, 60};
  for (int day = 1; day <= 6; ++day) {
    DailyRewardStreak::RewardTaking taking(day, true, amounts);
    auto taken = taking.Collect();
    EXPECT_EQ(taken.payout, day * 10) << day;
    EXPECT_EQ(taken.amount, day == 6 ? 0 : day * 10) << day;
  }
}

}  // namespace
