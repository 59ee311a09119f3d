// The play scene switches from the menu music to its own.
#include <gtest/gtest.h>

#include "menus/SoundManager.h"
#include "tests/play/PlayScene.h"

namespace {

class Gameplay : public PlayScene {};

TEST_F(Gameplay, PlaySceneStartsItsMusic) {
  LoadPlay();
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->gameplayMusic->isPlaying());
  EXPECT_FALSE(sound->menuMusic->isPlaying());
}

TEST_F(Gameplay, MusicSwitchedOffStaysOff) {
  SoundManager::musicOn = 0;
  LoadPlay();
  EXPECT_FALSE(SoundManager::Instance()->gameplayMusic->isPlaying());
}

}  // namespace
