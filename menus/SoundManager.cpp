/*
 * Gives callers one place to ask for effects and music, and holds the class-wide on/off switches
 * for both. Callers reach the component through Instance. The named Play_ and Stop_ methods only
 * pick a handle and pass it to a shared helper, so a rule for all effects or all music belongs in
 * the helper. Start loads the stored switches and keeps the screen awake.
 */
#include "menus/SoundManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/StaticReset.h"
#include "platform/prefs/PlayerPrefs.h"
#include "play/PrefKeys.h"

SPINNER_REGISTER_COMPONENT(SoundManager)
SPINNER_STATIC_RESET(SoundManager, [] {
  // Class-wide values outlive a component, so they are put back here: no cached instance, both
  // switches on.
  SoundManager::instance.Reset();
  SoundManager::musicOn = 1;
  SoundManager::soundOn = 1;
})

void SoundManager::Reflect(TypeBuilder<SoundManager>& t) {
  t.Op("Play_ButtonClick", &SoundManager::Play_ButtonClick)
      .Op("Play_ItemBought", &SoundManager::Play_ItemBought)
      .Op("Play_ItemEquipped", &SoundManager::Play_ItemEquipped)
      .Op("Play_CoinCollected", &SoundManager::Play_CoinCollected)
      .Op("Play_Locked", &SoundManager::Play_Locked)
      .Op("Play_MenuMusic", &SoundManager::Play_MenuMusic)
      .Op("Stop_MenuMusic", &SoundManager::Stop_MenuMusic)
      .Op("Play_GameplayMusic", &SoundManager::Play_GameplayMusic)
      .Op("Stop_GameplayMusic", &SoundManager::Stop_GameplayMusic)
      .Op("MuteAllSounds", &SoundManager::MuteAllSounds)
      .Op("UnmuteAllSounds", &SoundManager::UnmuteAllSounds);
}

SoundManager* SoundManager::Instance() {
  // Searched for on first use and again whenever the handle is empty; the result is null if the
  // search finds nothing.
  if (!instance) instance.Reset(FindObjectOfType<SoundManager>());
  return instance.Get();
}

void SoundManager::LoadSwitches() {
  // One key stands for both: without a stored SoundOn neither switch is touched, and they keep
  // their values, 1 after a reset.
  if (!PlayerPrefs::HasKey(PrefKeys::SoundOn)) return;
  musicOn = PlayerPrefs::GetInt(PrefKeys::MusicOn);
  soundOn = PlayerPrefs::GetInt(PrefKeys::SoundOn);
}

void SoundManager::Start() {
  LoadSwitches();
  Screen::keepAwake = true;
}

void SoundManager::Play_ButtonClick() { PlayEffect(buttonClick); }
void SoundManager::Play_ItemBought() { PlayEffect(itemBought); }
void SoundManager::Play_ItemEquipped() { PlayEffect(itemEquipped); }
void SoundManager::Play_CoinCollected() { PlayEffect(coinCollected); }
void SoundManager::Play_Locked() { PlayEffect(locked); }
void SoundManager::Play_MenuMusic() { PlayMusic(menuMusic); }
void SoundManager::Stop_MenuMusic() { StopMusic(menuMusic); }
void SoundManager::Play_GameplayMusic() { PlayMusic(gameplayMusic); }
void SoundManager::Stop_GameplayMusic() { StopMusic(gameplayMusic); }

void SoundManager::MuteAllSounds() { SetChildrenMuted(true); }
void SoundManager::UnmuteAllSounds() { SetChildrenMuted(false); }

// Audio sources join here once the audio layer has them.
void SoundManager::PlayEffect(const Handle<AudioSource>&) {}
void SoundManager::PlayMusic(const Handle<AudioSource>&) {}
void SoundManager::StopMusic(const Handle<AudioSource>&) {}
void SoundManager::SetChildrenMuted(bool) {}

Routine SoundManager::FadeOut(AudioSource*, float) { co_return; }
