/*
 * Tests calendar arithmetic on LocalDateTime values through tables of ISO texts, and the game
 * clock that hands out such values. The clock is static state shared by the whole process, so the
 * fixture resets it before and after each test. A start reading, fed frame times and the switch to
 * following the system clock all act on that one state. Tests with a fixed start and fed frames
 * compare exact texts, while those that involve real time allow some slack.
 */
#include "platform/device/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

#include "platform/core/Log.h"
#include "tests/support/LogCapture.h"

namespace {

// A text that does not parse fails the test but yields a default value, so a table loop goes on to
// its remaining rows instead of reading an empty optional.
LocalDateTime Iso(const char* text) {
  std::optional<LocalDateTime> t = LocalDateTime::ParseIso(text);
  EXPECT_TRUE(t) << text;
  return t.value_or(LocalDateTime{});
}

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::Reset(); }
  void TearDown() override { Clock::Reset(); }
  const LogCapture log_;
};

struct IsoCase {
  const char* text;
  bool valid;
};

TEST(LocalDateTimeTest, ParseIsoAcceptsOnlyRealDateTimesInTheExactShape) {
  // Pairs mark the limits: 29 February passes in 2024 but not in 2023, year 1 passes but year 0
  // does not, and second 59 passes but 60 does not. One space too many at either end is also
  // refused.
  const IsoCase cases[] = {
      {"2024-03-14 10:20:30", true},  {"2024-02-29 00:00:00", true},
      {"2023-12-31 23:59:59", true},  {"0001-01-01 00:00:00", true},
      {"2023-02-29 00:00:00", false}, {"2024-04-31 12:00:00", false},
      {"2024-13-01 12:00:00", false}, {"2024-00-10 12:00:00", false},
      {"2024-03-00 12:00:00", false}, {"2024-03-14 24:00:00", false},
      {"2024-03-14 23:60:00", false}, {"2024-03-14 23:59:60", false},
      {"0000-01-01 00:00:00", false}, {"2024-03-14T10:20:30", false},
      {"2024-3-14 10:20:30", false},  {"2024-03-14 10:20:30 ", false},
      {" 2024-03-14 10:20:30", false}, {"2024-03-14", false},
      {"2024-03-1a 10:20:30", false}, {"+024-03-14 10:20:30", false},
      {"", false},
  };
  for (const IsoCase& c : cases) {
    std::optional<LocalDateTime> t = LocalDateTime::ParseIso(c.text);
    EXPECT_EQ(t.has_value(), c.valid) << c.text;
    if (t) {
      EXPECT_EQ(t->ToIso(), c.text);
    }
  }
}

struct AddCase {
  const char* from;
  int64_t seconds;
  const char* to;
};

TEST(LocalDateTimeTest, AddSecondsCarriesAcrossDaysMonthsAndYears) {
  // The carry in numbers: 45 s from 23:59:30 uses 30 s to reach midnight and leaves 00:00:15 in
  // the new year. Negative seconds must borrow the same way, also below 1970.
  const AddCase cases[] = {
      {"2024-03-14 10:00:00", 0, "2024-03-14 10:00:00"},
      {"2024-03-14 23:59:59", 1, "2024-03-15 00:00:00"},
      {"2023-12-31 23:59:30", 45, "2024-01-01 00:00:15"},
      {"2024-02-28 12:00:00", 86400, "2024-02-29 12:00:00"},
      {"2023-02-28 12:00:00", 86400, "2023-03-01 12:00:00"},
      {"2024-03-01 00:00:00", -1, "2024-02-29 23:59:59"},
      {"1970-01-01 00:00:00", -1, "1969-12-31 23:59:59"},
      {"2024-01-01 00:00:00", 366LL * 86400, "2025-01-01 00:00:00"},
  };
  for (const AddCase& c : cases) {
    EXPECT_EQ(Iso(c.from).AddSeconds(c.seconds).ToIso(), c.to) << c.from << " + " << c.seconds;
  }
}

struct DaysCase {
  const char* from;
  const char* to;
  int64_t days;
};

TEST(LocalDateTimeTest, DaysBetweenCountsCalendarDatesNotHours) {
  // One second over midnight counts as 1, and nearly 24 hours within a date as 0. From 10:00 to
  // 09:00 the next day is 23 hours, yet still 1.
  const DaysCase cases[] = {
      {"2024-03-14 23:59:59", "2024-03-15 00:00:00", 1},
      {"2024-03-14 00:00:00", "2024-03-14 23:59:59", 0},
      {"2024-02-28 10:00:00", "2024-03-01 10:00:00", 2},
      {"2023-02-28 10:00:00", "2023-03-01 10:00:00", 1},
      {"2023-12-31 10:00:00", "2024-01-01 09:00:00", 1},
      {"2024-03-15 10:00:00", "2024-03-14 10:00:00", -1},
  };
  for (const DaysCase& c : cases) {
    EXPECT_EQ(LocalDateTime::DaysBetween(Iso(c.from), Iso(c.to)), c.days) << c.from << " → " << c.to;
  }
}

TEST(LocalDateTimeTest, WeekdayAndDayOfYear) {
  EXPECT_EQ(Iso("2024-03-14 10:00:00").Weekday(), 4);  // a Thursday
  EXPECT_EQ(Iso("1970-01-01 00:00:00").Weekday(), 4);
  // Days of the year count from 0, so the last of a leap year's 366 days is 365.
  EXPECT_EQ(Iso("2024-01-01 00:00:00").DayOfYear(), 0);
  EXPECT_EQ(Iso("2024-12-31 00:00:00").DayOfYear(), 365);
}

TEST_F(ClockTest, NowStartsAtTheGivenReadingAndAdvancesWithFedFrameTime) {
  ASSERT_TRUE(Clock::SetStart(std::string("2024-03-14 23:59:30")));
  EXPECT_EQ(Clock::Now().ToIso(), "2024-03-14 23:59:30");
  // 1/60 has no exact binary form, so 1800 additions may miss 30 by a tiny amount; the reading
  // must still show midnight and not 23:59:59.
  for (int frame = 0; frame < 30 * 60; ++frame) Clock::Advance(1.0 / 60.0);
  // Thirty seconds of 60 fps frames reach the next calendar day exactly.
  EXPECT_EQ(Clock::Now().ToIso(), "2024-03-15 00:00:00");
  // The text shows whole seconds, but the clock has to keep the fraction: the first half second
  // changes nothing visible, the second completes 00:00:01.
  Clock::Advance(0.5);
  EXPECT_EQ(Clock::Now().ToIso(), "2024-03-15 00:00:00");
  Clock::Advance(0.5);
  EXPECT_EQ(Clock::Now().ToIso(), "2024-03-15 00:00:01");
  Clock::Advance(86400.0);
  EXPECT_EQ(Clock::Now().ToIso(), "2024-03-16 00:00:01");
}

TEST_F(ClockTest, TimeNeverRunsBackwardsOrJumpsOnBadFrameTimes) {
  ASSERT_TRUE(Clock::SetStart(std::string("2024-03-14 10:00:00")));
  // A single NaN added to a running sum would stay there for good. 1e300 is finite, so a test for
  // infinity alone would let it through.
  Clock::Advance(-5.0);
  Clock::Advance(std::nan(""));
  Clock::Advance(std::numeric_limits<double>::infinity());
  Clock::Advance(1e300);
  EXPECT_EQ(Clock::Now().ToIso(), "2024-03-14 10:00:00");
  EXPECT_EQ(Clock::Elapsed(), 0.0);
}

TEST_F(ClockTest, SetStartAgainRestartsElapsedTime) {
  ASSERT_TRUE(Clock::SetStart(std::string("2024-03-14 10:00:00")));
  // If these 90 seconds survived the new start, the clock would read 08:01:30.
  Clock::Advance(90.0);
  ASSERT_TRUE(Clock::SetStart(std::string("2025-01-01 08:00:00")));
  EXPECT_EQ(Clock::Now().ToIso(), "2025-01-01 08:00:00");
}

TEST_F(ClockTest, ABadNowTextIsLoggedAndTheSystemTimeUsed) {
  EXPECT_FALSE(Clock::SetStart(std::string("tomorrow")));
  EXPECT_TRUE(Log::CapturedContains("tomorrow"));
  LocalDateTime system = Clock::SystemLocalNow();
  // The start was set before `system` was read, so a midnight in between leaves the clock a day
  // behind, which is why -1 is allowed and 1 is not.
  int64_t days = LocalDateTime::DaysBetween(system, Clock::Now());
  EXPECT_TRUE(days == 0 || days == -1) << Clock::Now().ToIso();  // -1: read across midnight
  EXPECT_TRUE(Clock::Now().IsValid());
}

TEST_F(ClockTest, WithoutAStartTheSystemLocalTimeIsUsed) {
  LocalDateTime before = Clock::SystemLocalNow();
  LocalDateTime now = Clock::Now();
  EXPECT_TRUE(now.IsValid());
  EXPECT_GE(now, before);
  EXPECT_LE(LocalDateTime::DaysBetween(before, now), 1);
}

TEST(LocalDateTimeTest, SecondsBetweenCountsAcrossDaysMonthsAndYears) {
  const struct { const char* from; const char* to; int64_t seconds; } cases[] = {
      {"2024-03-14 10:00:00", "2024-03-14 10:00:00", 0},
      {"2024-03-14 10:00:00", "2024-03-14 11:02:03", 3723},
      {"2024-03-14 23:59:59", "2024-03-15 00:00:00", 1},
      {"2024-02-28 12:00:00", "2024-03-01 12:00:00", 2 * 86400},  // a leap year
      {"2023-12-31 23:00:00", "2024-01-01 01:00:00", 7200},
      {"2024-03-15 00:00:00", "2024-03-14 23:59:30", -30},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LocalDateTime::SecondsBetween(Iso(c.from), Iso(c.to)), c.seconds) << c.from << " " << c.to;
    // Adding the difference back must land on the second date, which ties the sign and size of
    // both functions together: 3723 s is 1 h, 2 min and 3 s.
    EXPECT_EQ(Iso(c.from).AddSeconds(c.seconds), Iso(c.to)) << c.from << " " << c.to;
  }
}

// Seconds the clock has moved past `start`; negative if it stands before it.
int64_t SecondsFrom(const char* start) { return LocalDateTime::SecondsBetween(Iso(start), Clock::Now()); }

TEST_F(ClockTest, FollowingTheSystemClockKeepsTheNowShiftAndNotTheFrames) {
  ASSERT_TRUE(Clock::SetStart(std::string("2024-03-14 10:00:00")));
  Clock::FollowSystemClock();
  EXPECT_LE(SecondsFrom("2024-03-14 10:00:00"), 1);
  // If frames still counted, the clock would now be 3600 s ahead; the bound of 2 s leaves room
  // only for real time spent in the test.
  Clock::Advance(3600.0);  // an hour of frames in no time at all
  EXPECT_GE(SecondsFrom("2024-03-14 10:00:00"), 0);
  EXPECT_LE(SecondsFrom("2024-03-14 10:00:00"), 2);

  // Following stays on across SetStart: it is not asked for again here, and the clock must
  // continue from the new reading.
  ASSERT_TRUE(Clock::SetStart(std::string("2030-06-01 08:00:00")));
  EXPECT_LE(SecondsFrom("2030-06-01 08:00:00"), 1) << "a new start is followed from its own reading";
  Clock::Reset();
  Clock::FollowSystemClock();
  EXPECT_LE(std::abs(LocalDateTime::SecondsBetween(Clock::SystemLocalNow(), Clock::Now())), 1)
      << "without a start reading it is the system's";
}

// A stall (or a suspend) passes with one capped frame of 0.1 s.
TEST_F(ClockTest, AStallIsNotLostOnceFollowingTheSystemClock) {
  // One second before midnight, so the 1.1 s stall crosses into the 15th, while the 0.1 s frame by
  // itself would leave the clock on the 14th.
  ASSERT_TRUE(Clock::SetStart(std::string("2024-03-14 23:59:59")));
  Clock::FollowSystemClock();
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  Clock::Advance(0.1);
  EXPECT_GE(SecondsFrom("2024-03-14 23:59:59"), 1);
  EXPECT_GE(Clock::Now().day, 15) << "the day changed during the stall";
}

}  // namespace
