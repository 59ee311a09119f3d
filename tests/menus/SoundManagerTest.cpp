// The sound switches, their persistence, the music per scene, FadeOut and
// the alternating sprite.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "menus/SoundSettings.h"
#include "menus/Toggle_Sprite.h"
#include "menus/soundsCAller.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "sound/SoundManager.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;

// A null `clip` leaves the key out of the JSON, which gives a source that exists but has nothing
// to play. `playOnAwake` is false so that every start a test counts comes from a call under test
// and not from the scene being built.
json Source(const char* name, const char* clip) {
  json source = {{"type", "AudioSource"}, {"playOnAwake", false}};
  if (clip) source["clip"] = clip;
  return {{"name", name}, {"components", json::array({source})}};
}

// A sound manager with its sources on child objects, as the scenes have it;
// `gameplayClip` null gives the play music no clip (the main scene's case).
json SoundManagerObject(const char* gameplayClip = "click") {
  return {{"name", "SoundManager"},
          {"components",
           {{{"type", "SoundManager"},
             {"buttonClick", "./Click"},
             {"menuMusic", "./MenuMusic"},
             {"gameplayMusic", "./GameplayMusic"},
             {"itemBought", "./Bought"},
             {"itemEquipped", "./Equipped"},
             {"coinCollected", "./Coin"},
             {"locked", "./Locked"}}}},
          {"children",
           {Source("Click", "click"), Source("MenuMusic", "click"), Source("GameplayMusic", gameplayClip),
            Source("Bought", "click"), Source("Equipped", "click"), Source("Coin", "click"), Source("Locked", "click"),
            {{"name", "Decoration"}}}}};
}

// The image that marks a switch as off; the scene provides it disabled.
json OffMark(const char* name) {
  return {{"name", name}, {"components", {{{"type", "Image"}, {"enabled", false}}}}};
}

// Runs the real manager and, unless told otherwise, the real settings screen. `Build` has to come
// before the lookup helpers: `Src` and `Plays` search beneath `root_`, which is null until then,
// and `Settings` and `MarkedOff` need the screen that `Build` makes.
class SoundTest : public TestEngine {
 protected:
  void SetUp() override {
    TestEngine::SetUp();
    OpenOwnPrefsFile("spinner-sound");
  }

  // Builds the sound manager and the settings screen, then lets them start.
  SoundManager& Build(const char* gameplayClip = "click", bool withSettings = true) {
    scene();
    root_ = SceneLoader::InstantiateJson(SoundManagerObject(gameplayClip), nullptr, "test");
    if (withSettings)
      SceneLoader::InstantiateJson(
          {{"name", "Settings"},
           {"components", {{{"type", "SoundSettings"}}}},
           {"children", {OffMark("SoundOnOff"), OffMark("MusicOnOff")}}},
          nullptr, "test");
    // One frame is enough for the manager to read the stored switches and for the screen to set
    // its marks, so a test that wants stored values must write them before calling `Build`.
    Frames(1);
    return *SoundManager::Instance();
  }
  // Neither lookup is checked, so `child` must name an object below `root_` that carries an
  // `AudioSource`; "Decoration" would not do.
  AudioSource& Src(const char* child) { return *root_->Find(child)->GetComponent<AudioSource>(); }
  // Counts starts rather than asking whether the source is sounding, so it can tell a restart from
  // a sound that simply went on, and shows that a refused request never reached the source.
  uint64_t Plays(const char* child) { return Src(child).startCount(); }
  SoundSettings& Settings() { return *FindObjectOfType<SoundSettings>(); }
  // The image is the mark for "off", so its enabled state is the inverse of the switch: `soundOn`
  // 1 goes with a disabled image.
  bool MarkedOff(const char* name) { return FindObject(name)->GetComponent<Image>()->enabled(); }

  GameObject* root_ = nullptr;
};

TEST_F(SoundTest, FreshInstallPlaysEffectsAndMusic) {
  SoundManager& sound = Build();
  // The key is still absent after the manager has started, so the value 1 below is a default and
  // starting up does not write it to the store.
  EXPECT_FALSE(PlayerPrefs::HasKey("SoundOn"));
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_EQ(SoundManager::musicOn, 1);
  // Pairs each play method with the one child it must reach. No row shares a source with another,
  // so a count of exactly 1 also shows that no earlier method started the wrong source.
  struct Case { void (SoundManager::*op)(); const char* source; } cases[] = {
      {&SoundManager::Play_ButtonClick, "Click"},     {&SoundManager::Play_ItemBought, "Bought"},
      {&SoundManager::Play_ItemEquipped, "Equipped"}, {&SoundManager::Play_CoinCollected, "Coin"},
      {&SoundManager::Play_Locked, "Locked"},         {&SoundManager::Play_MenuMusic, "MenuMusic"},
      {&SoundManager::Play_GameplayMusic, "GameplayMusic"}};
  for (auto& c : cases) {
    (sound.*c.op)();
    EXPECT_TRUE(Src(c.source).isPlaying()) << c.source;
    EXPECT_EQ(Plays(c.source), 1u) << c.source;
  }
  sound.Stop_MenuMusic();
  sound.Stop_GameplayMusic();
  EXPECT_FALSE(Src("MenuMusic").isPlaying());
  EXPECT_FALSE(Src("GameplayMusic").isPlaying());
}

TEST_F(SoundTest, PlayingRestartsFromTheBeginning) {
  SoundManager& sound = Build();
  sound.Play_MenuMusic();
  // Moves the position off zero, otherwise the check after the second play would pass even if that
  // call did nothing. No frame runs between that call and its check, so the rewind has to be
  // immediate.
  Frames(3, 0.01f);
  EXPECT_GT(Src("MenuMusic").time(), 0.0f);
  sound.Play_MenuMusic();
  EXPECT_EQ(Src("MenuMusic").time(), 0.0f);
  EXPECT_EQ(Plays("MenuMusic"), 2u);
}

TEST_F(SoundTest, EffectsOffSurvivesARestartAndSilencesClicks) {
  Build();
  EXPECT_FALSE(MarkedOff("SoundOnOff"));
  Settings().SoundOnOff();
  EXPECT_EQ(Plays("Click"), 0u) << "turning the effects off plays no click";
  EXPECT_TRUE(MarkedOff("SoundOnOff"));
  EXPECT_FALSE(MarkedOff("MusicOnOff"));
  // The fallback -1 is neither switch value, so a key that was never written fails here instead of
  // passing as 0 or 1.
  EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("MusicOn", -1), 1) << "both switches are stored together";
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges()) << "the toggle saves the store";

  // The static switches go back to their initial values while the stored ones remain: `soundOn`
  // reads 1 although the store holds 0. The stored 0 is only picked up by the `Build` that
  // follows, which also gives `root_` a new manager to search.
  Relaunch();
  EXPECT_EQ(SoundManager::soundOn, 1) << "process-start value before the manager starts";
  SoundManager& sound = Build();
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_TRUE(MarkedOff("SoundOnOff")) << "the settings screen shows the effects as off";
  EXPECT_FALSE(MarkedOff("MusicOnOff"));
  sound.Play_ButtonClick();
  sound.Play_CoinCollected();
  EXPECT_EQ(Plays("Click"), 0u);
  EXPECT_EQ(Plays("Coin"), 0u);
  sound.Play_MenuMusic();
  EXPECT_TRUE(Src("MenuMusic").isPlaying()) << "music follows its own switch";
}

TEST_F(SoundTest, TurningEffectsBackOnPlaysTheClickOfThatPress) {
  Build();
  // The first press goes from 1 to 0 and is silent, the second from 0 to 1 and clicks, hence one
  // click in total. The click therefore obeys the switch value after the press, not the one before
  // it.
  Settings().SoundOnOff();
  Settings().SoundOnOff();
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_EQ(Plays("Click"), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", -1), 1);
  EXPECT_FALSE(MarkedOff("SoundOnOff"));
}

TEST_F(SoundTest, MusicOffStopsBothMusicsWhileEffectsGoOnSounding) {
  SoundManager& sound = Build();
  // Both musics are started first so that the switch has something to stop; without this the
  // checks for silence would pass on sources that never played.
  sound.Play_MenuMusic();
  sound.Play_GameplayMusic();
  Settings().MusicOnOff();
  EXPECT_EQ(SoundManager::musicOn, 0);
  EXPECT_FALSE(Src("MenuMusic").isPlaying());
  EXPECT_FALSE(Src("GameplayMusic").isPlaying());
  EXPECT_TRUE(MarkedOff("MusicOnOff"));
  EXPECT_EQ(PlayerPrefs::GetInt("MusicOn", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", -1), 1);

  sound.Play_ButtonClick();
  EXPECT_TRUE(Src("Click").isPlaying());
  // The listener's volume scales every source, so turning the music off must leave it at 1.
  // Lowering it would silence the music but take the button click along.
  EXPECT_EQ(AudioListener::volume, 1.0f);
  EXPECT_GT(Src("Click").audibleVolume(), 0.0f) << "effects stay audible with the music off";

  sound.Play_MenuMusic();
  EXPECT_FALSE(Src("MenuMusic").isPlaying()) << "music asks are ignored while it is off";
}

TEST_F(SoundTest, MusicBackOnInTheMainSceneStartsOnlyTheMusicWithAClip) {
  Build(/*gameplayClip=*/nullptr);
  // The first press takes `musicOn` from 1 to 0, the second back to 1. Switching on asks for the
  // menu music and must cope with a gameplay source that has no clip, which stays silent.
  Settings().MusicOnOff();
  Settings().MusicOnOff();
  EXPECT_EQ(SoundManager::musicOn, 1);
  EXPECT_TRUE(Src("MenuMusic").isPlaying());
  EXPECT_FALSE(Src("GameplayMusic").isPlaying());
  EXPECT_FALSE(MarkedOff("MusicOnOff"));
  EXPECT_EQ(PlayerPrefs::GetInt("MusicOn", -1), 1);
}

TEST_F(SoundTest, StopsDoNothingWhileMusicIsOff) {
  SoundManager& sound = Build();
  sound.Play_MenuMusic();
  // Writes the switch directly, because going through the settings screen would also stop the
  // music. With the switch at 0 the stop call returns without touching the source, so code that
  // turns the music off has to stop the sources before it clears the switch, or they play on.
  SoundManager::musicOn = 0;
  sound.Stop_MenuMusic();
  EXPECT_TRUE(Src("MenuMusic").isPlaying());
}

TEST_F(SoundTest, SourcesWithoutAClipStaySilent) {
  SoundManager& sound = Build(nullptr);
  sound.Play_GameplayMusic();
  sound.Stop_GameplayMusic();
  EXPECT_EQ(Plays("GameplayMusic"), 0u);
  // Empties the manager's reference while the child object stays, so `Plays("Click")` can still be
  // read. The play method has to check the reference before using it.
  sound.buttonClick.Reset();
  sound.Play_ButtonClick();  // no source at all
  EXPECT_EQ(Plays("Click"), 0u);
}

TEST_F(SoundTest, SettingsScreenShowsTheStoredSwitches) {
  // Written before `Build`, since the manager reads the store when it starts. Both are 0, the
  // opposite of the defaults, so a value that was not read would show.
  PlayerPrefs::SetInt("SoundOn", 0);
  PlayerPrefs::SetInt("MusicOn", 0);
  Build();
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_EQ(SoundManager::musicOn, 0);
  EXPECT_TRUE(MarkedOff("SoundOnOff"));
  EXPECT_TRUE(MarkedOff("MusicOnOff"));
}

TEST_F(SoundTest, FadeOutStepsToSilenceThenStopsAndRestoresTheVolume) {
  SoundManager& sound = Build();
  AudioSource& music = Src("MenuMusic");
  sound.Play_MenuMusic();
  // The coroutine runs up to its first wait inside `StartCoroutine`, so the volume is already 0.75
  // when the vector takes its first entry. The next three frames give 0.5, 0.25 and 0, and the
  // fourth stops the source and puts back the 1.0 it began with. Quarters are exact in binary,
  // which allows the comparison with `==`.
  sound.StartCoroutine(sound.FadeOut(&music, 0.25f), "FadeOut");
  std::vector<float> volumes{music.volume};
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    volumes.push_back(music.volume);
    // The source must still be playing at volume 0 after the third frame; only the last pass, `i
    // == 3`, may find it stopped.
    EXPECT_TRUE(music.isPlaying() || i == 3);
  }
  EXPECT_EQ(volumes, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, 1.0f}));
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(SoundTest, FadeOutWithAStepThatCannotReachSilenceStopsAtOnce) {
  SoundManager& sound = Build();
  AudioSource& music = Src("MenuMusic");
  music.volume = 0.8f;
  sound.Play_MenuMusic();
  // A step of 0 would leave the volume at 0.8 for ever and the fade would never end. Such a fade
  // stops the source within `StartCoroutine`, before any frame runs, and leaves the volume as it
  // was.
  sound.StartCoroutine(sound.FadeOut(&music, 0.0f), "FadeOut");
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(music.volume, 0.8f);
}

TEST_F(SoundTest, MuteActsOnTheChildrensSources) {
  SoundManager& sound = Build();
  // Muting goes through the `mute` flag of each child's source. The "Decoration" child has no
  // source at all, so the walk over the children must skip objects without one.
  sound.MuteAllSounds();
  for (const char* child : {"Click", "MenuMusic", "Locked"}) EXPECT_TRUE(Src(child).mute) << child;
  sound.UnmuteAllSounds();
  for (const char* child : {"Click", "MenuMusic", "Locked"}) EXPECT_FALSE(Src(child).mute) << child;
}

TEST_F(SoundTest, MainSceneCallerStartsMenuMusicAndStopsPlayMusic) {
  SoundManager& sound = Build();
  // The play music is running before the caller exists, so its silence afterwards is the caller's
  // doing, within the single frame that follows.
  sound.Play_GameplayMusic();
  MakeObject("Caller").AddComponent<soundsCAller>();
  Frames(1);
  EXPECT_TRUE(Src("MenuMusic").isPlaying());
  EXPECT_FALSE(Src("GameplayMusic").isPlaying());
}

TEST_F(SoundTest, InstanceIsLookedUpAgainAfterItsObjectIsGone) {
  SoundManager& first = Build("click", false);
  EXPECT_EQ(SoundManager::Instance(), &first);
  // The object is gone once the next frame has run, and `Instance()` must then give null rather
  // than a pointer to the destroyed manager. The second manager is found straight after it is
  // created, with no frame in between, so the lookup does not depend on the manager having
  // started.
  Destroy(root_);
  Frames(1);
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  root_ = SceneLoader::InstantiateJson(SoundManagerObject(), nullptr, "test");
  SoundManager* second = root_->GetComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance(), second);
}

// --- Toggle_Sprite ---

// A frame length that adds up exactly, so waits end on the very frame they are due.
constexpr float kExactStep = 1.0f / 64;

// Builds one blinking object per test. `minRange_` and `maxRange_` are copied into the component
// by `Make`, so a test that wants another range sets them before that call.
class ToggleSpriteTest : public TestEngine {
 protected:
  Toggle_Sprite& Make(bool randomly = false) {
    GameObject& object = MakeObject("Blinker");
    object.SetActive(false);  // set up first, as scene data would
    renderer_ = object.AddComponent<SpriteRenderer>();
    sound_ = object.AddComponent<AudioSource>();
    sound_->playOnAwake = false;
    sound_->clip = AudioClip::Named("click");
    auto* toggle = object.AddComponent<Toggle_Sprite>();
    rest_ = Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}, 100, "rest");
    alternate_ = Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}, 100, "alternate");
    toggle->spritesToToggle = {rest_, alternate_};
    toggle->onOffRandomly = randomly;
    toggle->minRange = minRange_;
    toggle->maxRange = maxRange_;
    renderer_->sprite = rest_;
    // Switching on comes last because it starts the cycle and, in random mode, draws the interval;
    // the sprites and the range must be in place by then.
    object.SetActive(true);
    return *toggle;
  }
  SpriteRenderer* renderer_ = nullptr;
  AudioSource* sound_ = nullptr;
  SpriteRef rest_, alternate_;
  float minRange_ = 1, maxRange_ = 3;
};

TEST_F(ToggleSpriteTest, DefaultsAlternateEverySecondWithTheSoundOnTheWayBack) {
  Make();
  // Changes fall due at 1, 2, 3 and 4 seconds, and the samples lie just before or after them. For
  // 0.97 the loop runs 63 frames of 1/64 s and stops at 0.984375, still before the change; for
  // 1.03 it stops at 1.03125, after it. The count rises only at 2 and 4 seconds, when the resting
  // sprite returns.
  struct Step { float at; const SpriteRef* sprite; uint64_t sounds; } steps[] = {
      {0.97f, &rest_, 0},      {1.03f, &alternate_, 0}, {1.97f, &alternate_, 0}, {2.03f, &rest_, 1},
      {2.97f, &rest_, 1},      {3.03f, &alternate_, 1}, {4.03f, &rest_, 2}};
  for (auto& s : steps) {
    while (Time::time < s.at) Frames(1, kExactStep);
    EXPECT_EQ(renderer_->sprite, *s.sprite) << "at " << s.at;
    EXPECT_EQ(sound_->startCount(), s.sounds) << "at " << s.at;
  }
}

TEST_F(ToggleSpriteTest, SoundIgnoresTheEffectsSwitch) {
  Make();
  // No sound manager is built here: the component plays its own source directly. The 2.1 seconds
  // cover the change at 1 and the return at 2, hence one sound.
  SoundManager::soundOn = 0;
  RunFor(2.1f, 0.05f);
  EXPECT_EQ(sound_->startCount(), 1u);
}

TEST_F(ToggleSpriteTest, RandomIntervalIsDrawnWithinTheRangeAtEachSwitchOn) {
  // A fixed seed makes the draws repeatable, so the check that two of them differ cannot fail now
  // and then by chance.
  Random::Seed(7);
  minRange_ = 2;
  maxRange_ = 2.5f;
  Toggle_Sprite& toggle = Make(true);
  const float first = toggle.onOffAfterTime;
  EXPECT_GE(first, 2.0f);
  EXPECT_LE(first, 2.5f);
  // 1.9 seconds is below the lower bound of 2, so whatever interval was drawn, no change can be
  // due yet.
  RunFor(1.9f, 0.05f);
  EXPECT_EQ(renderer_->sprite, rest_);
  toggle.gameObject()->SetActive(false);
  toggle.gameObject()->SetActive(true);
  EXPECT_NE(toggle.onOffAfterTime, first) << "a new draw when switched on again";
  EXPECT_GE(toggle.onOffAfterTime, 2.0f);
  EXPECT_LE(toggle.onOffAfterTime, 2.5f);
}

TEST_F(ToggleSpriteTest, SwitchingOffEndsTheCycleAndOnStartsItAfresh) {
  Toggle_Sprite& toggle = Make();
  RunFor(0.8f, 0.05f);
  toggle.gameObject()->SetActive(false);
  RunFor(3, 0.05f);
  EXPECT_EQ(renderer_->sprite, rest_);
  toggle.gameObject()->SetActive(true);
  // Had the first 0.8 seconds been kept, 0.8 + 0.9 = 1.7 would be past the one-second interval and
  // the sprite would have changed. With a fresh wait it takes the further 0.2, 1.1 in all.
  RunFor(0.9f, 0.05f);
  EXPECT_EQ(renderer_->sprite, rest_) << "the wait starts again from zero";
  RunFor(0.2f, 0.05f);
  EXPECT_EQ(renderer_->sprite, alternate_);
}

}  // namespace

namespace {

class ToggleSpriteImageTest : public TestEngine {};

TEST_F(ToggleSpriteImageTest, WithoutARendererTheInterfaceImageAlternates) {
  GameObject& object = MakeObject("Badge");
  object.SetActive(false);
  auto* image = object.AddComponent<Image>();
  auto* toggle = object.AddComponent<Toggle_Sprite>();
  SpriteRef rest = Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}, 100, "rest");
  SpriteRef alternate = Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}, 100, "alternate");
  toggle->spritesToToggle = {rest, alternate};
  image->sprite = rest;
  object.SetActive(true);
  // With the default interval of one second the change at 1 has happened by 1.5, and the return at
  // 2 by 2.5. The object has no audio source either, so the way back, where a sound would be due,
  // must work without one.
  RunFor(1.5f, kExactStep);
  EXPECT_EQ(image->sprite, alternate);
  RunFor(1.0f, kExactStep);
  EXPECT_EQ(image->sprite, rest);
}

}  // namespace
