// The catalogue record "ShopItems": first run, a scene that gained or lost
// items, an unchanged record, damaged fields; prices by position.
#include <gtest/gtest.h>

#include "shop/ShopCatalogue.h"

namespace {

using ShopCatalogue::Build;

// Checks how a stored text of statuses joined by "#" becomes a list of shop items. Build takes the
// stored record, if there is one, with the item count and the first price, and returns the items,
// the corrected record and whether it must be written back. The tests compare these results
// directly, with no engine or preferences involved. Splitting, joining and pricing are also tested
// by themselves.
std::vector<int> Statuses(const ShopCatalogue::Built& b) {
  std::vector<int> out;
  for (auto& item : b.items) out.push_back(item.status);
  return out;
}

TEST(ShopCatalogue, PricesGrowByFiftyTimesThePositionPlusOne) {
  // Position 0 is free and position 1 costs the given first price. From there position k adds 50 *
  // (k + 1): 500 + 150 = 650, then 650 + 200 = 850.
  const std::vector<int> expected = {0, 500, 650, 850, 1100, 1400, 1750, 2150, 2600, 3100, 3650, 4250, 4900, 5600, 6350, 7150, 8000};
  for (int k = 0; k < static_cast<int>(expected.size()); ++k) EXPECT_EQ(ShopCatalogue::PriceAt(k, 500), expected[k]) << k;
  EXPECT_EQ(ShopCatalogue::PriceAt(1, 300), 300);
  EXPECT_EQ(ShopCatalogue::PriceAt(2, 300), 450);
}

TEST(ShopCatalogue, FirstRunEquipsItemZeroAndLocksTheRest) {
  auto b = Build(std::nullopt, 6, 500);
  EXPECT_EQ(b.record, "3#0#0#0#0#0");
  EXPECT_TRUE(b.write);
  EXPECT_EQ(Statuses(b), (std::vector<int>{3, 0, 0, 0, 0, 0}));
  std::vector<int> prices;
  for (auto& item : b.items) prices.push_back(item.price);
  EXPECT_EQ(prices, (std::vector<int>{0, 500, 650, 850, 1100, 1400}));
  // The equipped index is left as it is: item 0 is the process-start value.
  EXPECT_FALSE(b.equipped.has_value());
}

struct RecordCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const char* stored;
  int count;
  const char* record;  // afterwards
  // True in the cases where the corrected record differs from the stored text.
  bool write;
  std::vector<int> statuses;
  // Index of the last field within the count that holds 3; empty when there is none.
  std::optional<int> equipped;
  // Positions of unreadable fields, in ascending order. Fields beyond the count are cut off and
  // not reported.
  std::vector<int> damaged;
};

class StoredRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(StoredRecord, LoadsAndBringsTheRecordInLine) {
  const RecordCase& c = GetParam();
  auto b = Build(std::string(c.stored), c.count, 500);
  EXPECT_EQ(b.record, c.record);
  EXPECT_EQ(b.write, c.write);
  EXPECT_EQ(Statuses(b), c.statuses);
  EXPECT_EQ(b.equipped, c.equipped);
  EXPECT_EQ(b.damagedFields, c.damaged);
  ASSERT_EQ(b.texts.size(), static_cast<size_t>(c.count));
  // The separate texts and the joined record must agree, since both describe the same fields.
  EXPECT_EQ(ShopCatalogue::JoinRecord(b.texts), b.record);
  for (int k = 0; k < c.count; ++k) EXPECT_EQ(b.items[k].price, ShopCatalogue::PriceAt(k, 500)) << k;
}

// A damaged field becomes 0, which is locked, and its neighbours keep their status: "3#x#2#0"
// turns into "3#0#2#0" with position 1 reported. An empty record is one empty field, so position 0
// is damaged before two more zeros are added. "03" still reads as 3 and is not damaged, but the
// plain spelling makes a write necessary. Two equipped fields both stay in the record, and the
// later one gives the index.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredRecord,
    ::testing::Values(
        RecordCase{"Equal", "2#3#0#0#0", 5, "2#3#0#0#0", false, {2, 3, 0, 0, 0}, 1, {}},
        RecordCase{"Grown", "3#2#0", 5, "3#2#0#0#0", true, {3, 2, 0, 0, 0}, 0, {}},
        RecordCase{"Shrunk", "2#0#3#0#0#0#2", 5, "2#0#3#0#0", true, {2, 0, 3, 0, 0}, 2, {}},
        RecordCase{"ShrinkCutsTheEquippedField", "2#2#0#0#3", 3, "2#2#0", true, {2, 2, 0}, std::nullopt, {}},
        RecordCase{"LastEquippedWins", "3#0#3#0", 4, "3#0#3#0", false, {3, 0, 3, 0}, 2, {}},
        RecordCase{"DamagedFieldIsLocked", "3#x#2#0", 4, "3#0#2#0", true, {3, 0, 2, 0}, 0, {1}},
        RecordCase{"EmptyFieldsAreDamaged", "3##2#", 4, "3#0#2#0", true, {3, 0, 2, 0}, 0, {1, 3}},
        RecordCase{"SignsSpacesAndOverflowAreDamaged", "+2# 2#-3#99999999999#2", 5, "0#0#0#0#2", true,
                   {0, 0, 0, 0, 2}, std::nullopt, {0, 1, 2, 3}},
        RecordCase{"EmptyRecordGrows", "", 3, "0#0#0", true, {0, 0, 0}, std::nullopt, {0}},
        RecordCase{"DamagedSurplusIsDropped", "3#0#junk", 2, "3#0", true, {3, 0}, 0, {}},
        RecordCase{"LeadingZerosAreRewrittenPlain", "03#2", 2, "3#2", true, {3, 2}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShopCatalogue, SplitKeepsEveryFieldAndJoinUndoesIt) {
  EXPECT_EQ(ShopCatalogue::SplitRecord("3#0#2"), (std::vector<std::string>{"3", "0", "2"}));
  // There is one field more than there are separators, so even an empty text yields one empty
  // field.
  EXPECT_EQ(ShopCatalogue::SplitRecord(""), (std::vector<std::string>{""}));
  EXPECT_EQ(ShopCatalogue::SplitRecord("#"), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(ShopCatalogue::JoinRecord({"3", "0", "2"}), "3#0#2");
}

}  // namespace
