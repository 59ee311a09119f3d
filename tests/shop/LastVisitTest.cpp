// The last visit ("VremeQuit") is stored at a pause and at quitting in every
// scene of the run, not only where the daily-reward pop-up lives; the next
// day's start then continues the streak.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneLoader.h"
#include "platform/device/Clock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "shop/DailyRewardStreak.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class LastVisitTest : public TestEngine {
 protected:
  void Open(const std::string& scene) { OpenAfterBoot(scene); }
};

TEST_F(LastVisitTest, APauseOrAQuitInAnySceneStoresTheLastVisit) {
  for (const char* scene : {"MainScene", "GamePlay", "MainMenu", "Loading", "Scene1"}) {
    for (bool quit : {false, true}) {
      SCOPED_TRACE(std::string(scene) + (quit ? ": quit" : ": pause"));
      TearDown();
      SetUp();
      OpenOwnPrefsFile("last-visit");  // so that "saved" can be seen
      ASSERT_TRUE(Clock::SetStart(std::string("2024-03-14 21:00:00")));
      Open(scene);
      PlayerPrefs::DeleteKey("VremeQuit");
      RunFor(2, kFrame);
      if (quit) engine().ApplicationQuit();
      else engine().ApplicationPause(true);
      ASSERT_TRUE(PlayerPrefs::HasKey("VremeQuit"));
      EXPECT_EQ(PlayerPrefs::GetString("VremeQuit"), DailyRewardStreak::VremeQuitText(Clock::Now()));
      EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    }
  }
}

TEST_F(LastVisitTest, LeavingFromPlayKeepsTheStreakForTheNextDay) {
  PlayerPrefs::SetString("VremeQuit", DailyRewardStreak::VremeQuitText(*LocalDateTime::ParseIso("2024-03-13 20:00:00")));
  PlayerPrefs::SetInt("LevelReward", 1);
  ASSERT_TRUE(Clock::SetStart(std::string("2024-03-14 21:00:00")));
  Open("MainScene");
  ASSERT_EQ(PlayerPrefs::GetInt("LevelReward"), 2) << "today's showing";
  SceneManager::LoadScene("GamePlay");
  Frames(2, kFrame);
  engine().ApplicationPause(true);  // the player leaves from play

  ASSERT_TRUE(Clock::SetStart(std::string("2024-03-15 09:00:00")));  // the next morning
  SceneManager::LoadScene("MainScene");
  Frames(2, kFrame);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelReward"), 3) << "the streak goes on";
}

}  // namespace
