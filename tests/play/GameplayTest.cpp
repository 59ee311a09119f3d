// The play scene switches from the menu music to its own.
#include <gtest/gtest.h>

#include "platform/graphics/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "progress/GlobalVariables.h"
#include "sound/SoundManager.h"
#include "tests/play/PlayScene.h"

namespace {

// Loads the play scene and checks what it sets up by itself: which music plays, and which sprites
// the spinner and its shadow show.
class Gameplay : public PlayScene {};

TEST_F(Gameplay, PlaySceneStartsItsMusic) {
  LoadPlay();
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->gameplayMusic->isPlaying());
  EXPECT_FALSE(sound->menuMusic->isPlaying());
}

TEST_F(Gameplay, MusicSwitchedOffStaysOff) {
  // Set before the scene loads, since the scene starts its music while loading.
  SoundManager::musicOn = 0;
  LoadPlay();
  EXPECT_FALSE(SoundManager::Instance()->gameplayMusic->isPlaying());
}

}  // namespace

namespace {

class Skin : public PlayScene {};

TEST_F(Skin, TheSpinnerAndItsShadowShowTheSkinPutOnImage02) {
  LoadPlay();
  Image* image = Find("SpinnerHolder/Spinner/Image02")->GetComponent<Image>();
  // Changes the UI image alone; within one frame the spinner takes over its sprite, and the shadow
  // the one of the same name with "_shadow" added.
  image->sprite = Sprite::Art("spinner_07");
  Frames(1);
  EXPECT_EQ(Find("SpinnerHolder/Spinner")->GetComponent<SpriteRenderer>()->sprite->name, "spinner_07");
  EXPECT_EQ(Find("SpinnerHolder/ImageShadow")->GetComponent<SpriteRenderer>()->sprite->name, "spinner_07_shadow");
}

}  // namespace

namespace {

TEST_F(Skin, TheEquippedSkinIsOnTheSpinnerFromTheStart) {
  // The index counts from zero, so 6 stands for "spinner_07".
  GlobalVariables::indexOfEquippedItem = 6;
  LoadPlay();
  Frames(1);
  EXPECT_EQ(Find("SpinnerHolder/Spinner")->GetComponent<SpriteRenderer>()->sprite->name, "spinner_07");
  EXPECT_FALSE(Find("Canvas/ShopGamePlay")->activeSelf()) << "the in-play shop waits for its button";
}

}  // namespace
