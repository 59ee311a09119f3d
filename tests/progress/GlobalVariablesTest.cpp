#include "progress/GlobalVariables.h"

#include "platform/prefs/PlayerPrefs.h"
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
  PlayerPrefs::SetInt("TotalCoins", 0);
  PlayerPrefs::SetInt("HiScore", 77);
  GameObject& object = MakeObject("GlobalVariables");
  object.AddComponent<GlobalVariables>();
  EXPECT_EQ(GlobalVariables::totalCoins, 0) << "a stored zero is a real balance";
  EXPECT_EQ(GlobalVariables::hiScore, 77);
  EXPECT_EQ(object.scene(), engine().KeptAliveScene());
}

}  // namespace
