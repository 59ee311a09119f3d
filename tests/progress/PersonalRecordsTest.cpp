// The personal records' stored copy: read back from what an earlier run (or a
// hand edit) left, written as whole numbers, and totals that stop at the
// largest int; and how their lengths of time read.
#include "progress/PersonalRecords.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "progress/RecordTexts.h"
#include "tests/support/TestEngine.h"

namespace {

class PersonalRecordsTest : public TestEngine {};

TEST_F(PersonalRecordsTest, StoredWholeNumbersAreReadAndTheRestLeavesTheRecordAsItWas) {
  PlayerPrefs::SetInt(PrefKeys::RecordTopSpeed, 612);
  PlayerPrefs::SetString(PrefKeys::RecordLongestSpin, "64");
  PlayerPrefs::SetInt(PrefKeys::RecordSpins, -3);
  PlayerPrefs::SetFloat(PrefKeys::RecordRevolutions, 12345.0f);
  PlayerPrefs::SetString(PrefKeys::RecordSpinTime, "a while");
  // Set beforehand so that keeping the value can be told from resetting it to 0 when the stored
  // text is no number.
  PersonalRecords::spinningSeconds = 7;
  PersonalRecords::LoadStored();
  EXPECT_EQ(PersonalRecords::topSpeedRpm, 612);
  EXPECT_EQ(PersonalRecords::longestSpinSeconds, 64) << "a whole number in text";
  EXPECT_EQ(PersonalRecords::spins, 0) << "a negative count reads as 0";
  EXPECT_TRUE(Logged("stored \"RecordSpins\" is negative"));
  EXPECT_EQ(PersonalRecords::revolutions, 12345);
  EXPECT_EQ(PersonalRecords::spinningSeconds, 7) << "no whole number: the value in memory stays";
}

TEST_F(PersonalRecordsTest, StoredAsWholeNumbersWithTheFractionsKeptInMemory) {
  PersonalRecords::topSpeedRpm = 500;
  PersonalRecords::longestSpinSeconds = 41;
  PersonalRecords::CountSpin();
  // The first argument is seconds, the second revolutions. Storing cuts the fraction off instead
  // of rounding: 41.7 and 92.9 are stored as 41 and 92, not 42 and 93.
  PersonalRecords::AddSpinning(41.7, 92.9);
  PersonalRecords::Store();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::RecordTopSpeed), 500);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::RecordLongestSpin), 41);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::RecordSpins), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::RecordRevolutions), 92);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::RecordSpinTime), 41);
  // In memory the sums are 42.1 s and 93.1 revolutions, so both stored numbers go up by one. Had
  // Store put the cut values back in memory, they would be 41.4 and 92.2, and many short spins
  // would never add up.
  PersonalRecords::AddSpinning(0.4, 0.2);
  PersonalRecords::Store();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::RecordRevolutions), 93) << "the fractions added up";
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::RecordSpinTime), 42);
}

TEST_F(PersonalRecordsTest, TotalsStopAtTheLargestInt) {
  // One more would overflow a signed int, which is undefined in C++, so the count has to stay
  // where it is.
  PersonalRecords::spins = INT_MAX;
  PersonalRecords::CountSpin();
  EXPECT_EQ(PersonalRecords::spins, INT_MAX);
  // Half below the limit, so that adding 10 passes it. A floating-point value too large for int
  // has no defined conversion, so the cap must apply before the number is stored.
  PersonalRecords::revolutions = INT_MAX - 0.5;
  PersonalRecords::spinningSeconds = INT_MAX - 0.5;
  PersonalRecords::AddSpinning(10, 10);
  PersonalRecords::Store();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::RecordRevolutions), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::RecordSpinTime), INT_MAX);
}

TEST_F(PersonalRecordsTest, ARecordOnlyRises) {
  PersonalRecords::topSpeedRpm = 300;
  // An equal value is no new record: 300 against 300 is refused and 301 is taken. The return value
  // tells whether the record rose.
  EXPECT_FALSE(PersonalRecords::OfferTopSpeed(300));
  EXPECT_FALSE(PersonalRecords::OfferTopSpeed(120));
  EXPECT_TRUE(PersonalRecords::OfferTopSpeed(301));
  EXPECT_EQ(PersonalRecords::topSpeedRpm, 301);
  PersonalRecords::longestSpinSeconds = 30;
  EXPECT_FALSE(PersonalRecords::OfferSpinLength(29));
  EXPECT_TRUE(PersonalRecords::OfferSpinLength(31));
  EXPECT_EQ(PersonalRecords::longestSpinSeconds, 31);
}

TEST(RecordTextsTest, LengthsOfTimeReadInTheirTwoLargestUnits) {
  struct Case {
    long long seconds;
    const char* text;
  } cases[] = {{0, "0 s"},          {59, "59 s"},           {60, "1 min 00 s"},       {64, "1 min 04 s"},
               {3599, "59 min 59 s"}, {3600, "1 h 00 min"}, {90061, "25 h 01 min"}, {-5, "0 s"}};
  // The smaller unit has two digits and anything below it is dropped: 90061 s is 25 h, 1 min and 1
  // s, and reads "25 h 01 min". Hours don't turn into days, and a negative length reads as zero.
  for (const Case& c : cases) EXPECT_EQ(RecordTexts::Duration(c.seconds), c.text) << c.seconds;
  EXPECT_EQ(RecordTexts::Speed(667), "667 RPM");
}

}  // namespace
