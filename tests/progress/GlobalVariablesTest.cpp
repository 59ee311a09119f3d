/*
 * Creates the GlobalVariables component over different stored preferences and compares its static
 * totals with what was stored. The table-driven part writes a prefs file, opens it through
 * PlayerPrefs, creates the component and then pays the free-coins reward, so each row covers both
 * the reading and the addition on top of it. The file has to be open before the component is
 * created, because creation is what loads the totals.
 */
#include "progress/GlobalVariables.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "shop/Shop.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEngine.h"

namespace {

class GlobalVariablesTest : public TestEngine {};

TEST_F(GlobalVariablesTest, FirstRunStartsWithTheInitialProgress) {
  MakeObject("GlobalVariables").AddComponent<GlobalVariables>();
  EXPECT_EQ(GlobalVariables::totalCoins, 100);
  EXPECT_EQ(GlobalVariables::hiScore, 0);
  EXPECT_EQ(GlobalVariables::coinsReward, 250);
  EXPECT_EQ(PlayerPrefs::GetInt("levelNo"), 0) << "an absent level reads 0, which play treats as level 1";
}

TEST_F(GlobalVariablesTest, StoredValuesReplaceTheInitialOnesAndSurviveSceneLoads) {
  // Zero is the telling value here: an absent TotalCoins gives 100, so code that took 0 for
  // "nothing stored" would hand out the initial coins again.
  PlayerPrefs::SetInt("TotalCoins", 0);
  PlayerPrefs::SetInt("HiScore", 77);
  GameObject& object = MakeObject("GlobalVariables");
  object.AddComponent<GlobalVariables>();
  EXPECT_EQ(GlobalVariables::totalCoins, 0) << "a stored zero is a real balance";
  EXPECT_EQ(GlobalVariables::hiScore, 77);
  EXPECT_EQ(object.scene(), engine().KeptAliveScene());
}

// What an earlier version, a hand edit or a damaged disk may have left in the
// file: the balance is read whenever it is a whole number, never zeroed
// silently, and the free-coins reward then pays on top of it.
struct StoredProgress {
  const char* name;
  nlohmann::json file;
  int coins;         // once the progress object is created
  int hiScore;
  const char* logged;  // "" for nothing
  // Whether a file named prefs.json.bad-... with the same content must appear beside the original.
  bool copiedAside;
  int coinsAfterReward;
};

void PrintTo(const StoredProgress& c, std::ostream* out) { *out << c.name; }

nlohmann::json Entry(const char* type, nlohmann::json value) { return {{"type", type}, {"value", value}}; }

// The reward is 250, so 1234 ends at 1484, and a row whose coins can't be read starts from the
// initial 100 and ends at 350. A negative balance counts as 0, not as 100, and ends at 250.
// 2147483600 + 250 would pass INT_MAX (2147483647), so the sum stops there.
const StoredProgress kStoredProgress[] = {
    {"CoinsAsFloat", {{"TotalCoins", Entry("float", 1234.0)}}, 1234, 0, "", false, 1484},
    {"CoinsAsText", {{"TotalCoins", Entry("string", "1234")}}, 1234, 0, "", false, 1484},
    {"HiScoreAsText", {{"HiScore", Entry("string", "77")}}, 100, 77, "", false, 350},
    {"CoinsAsWords", {{"TotalCoins", Entry("string", "lots")}}, 100, 0, "\"TotalCoins\" holds the text \"lots\"", true, 350},
    {"CoinsAsFraction", {{"TotalCoins", Entry("float", 12.5)}}, 100, 0, "\"TotalCoins\" holds the number 12.5", true, 350},
    {"CoinsNegative", {{"TotalCoins", Entry("int", -5)}}, 0, 0, "stored \"TotalCoins\" is negative (-5); read as 0", false, 250},
    {"HiScoreNegative", {{"HiScore", Entry("int", -1)}}, 100, 0, "stored \"HiScore\" is negative", false, 350},
    {"CoinsNearTheLargestInt", {{"TotalCoins", Entry("int", 2147483600)}}, 2147483600, 0, "", false, INT_MAX},
};

class StoredProgressTest : public TestEngine, public ::testing::WithParamInterface<StoredProgress> {
 protected:
  void TearDown() override {
    TestEngine::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_ = FreshTestFolder("spinner-progress");
};

TEST_P(StoredProgressTest, IsReadAsAWholeNumberOrToldAboutAndKept) {
  const StoredProgress& c = GetParam();
  const auto file = dir_ / "prefs.json";
  // The unnamed stream is closed at the end of this statement, so the text is wholly on disk
  // before Open reads it.
  std::ofstream(file) << c.file.dump();
  ASSERT_TRUE(PlayerPrefs::Open(file.string()));
  MakeObject("GlobalVariables").AddComponent<GlobalVariables>();
  EXPECT_EQ(GlobalVariables::totalCoins, c.coins);
  EXPECT_EQ(GlobalVariables::hiScore, c.hiScore);
  if (*c.logged) EXPECT_TRUE(Logged(c.logged)) << Log::Captured();
  else EXPECT_FALSE(Logged("[warning]")) << Log::Captured();
  int asideCopies = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    if (entry.path().filename().string().rfind("prefs.json.bad-", 0) == 0) {
      ++asideCopies;
      // Compared as parsed JSON, so a difference in spacing alone doesn't count.
      EXPECT_EQ(nlohmann::json::parse(ReadTextFile(entry.path())), c.file);
    }
  EXPECT_EQ(asideCopies, c.copiedAside ? 1 : 0);

  Shop::PayFreeCoinsReward();
  EXPECT_EQ(GlobalVariables::totalCoins, c.coinsAfterReward);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), c.coinsAfterReward);
}

INSTANTIATE_TEST_SUITE_P(Files, StoredProgressTest, ::testing::ValuesIn(kStoredProgress),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
