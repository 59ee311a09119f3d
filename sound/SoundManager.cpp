/*
 * Plays effects and music through the audio sources the scene assigns, each request first passing
 * the switch for its kind. Start loads the switches; being class-wide, they hold their last
 * values, or 1, until then. The named methods only choose a source for PlayEffect, PlayMusic or
 * StopMusic. Muting and FadeOut act on the sources directly, whatever the switches say.
 */
#include "sound/SoundManager.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/SettingCodec.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"

SPINNER_REGISTER_COMPONENT(SoundManager)

void SoundManager::Reflect(TypeBuilder<SoundManager>& t) {
  t.Setting("buttonClick", &SoundManager::buttonClick)
      .Setting("menuMusic", &SoundManager::menuMusic)
      .Setting("gameplayMusic", &SoundManager::gameplayMusic)
      .Setting("itemBought", &SoundManager::itemBought)
      .Setting("itemEquipped", &SoundManager::itemEquipped)
      .Setting("coinCollected", &SoundManager::coinCollected)
      .Setting("locked", &SoundManager::locked)
      .Op("Play_ButtonClick", &SoundManager::Play_ButtonClick)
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
  if (!instance) instance.Reset(FindObjectOfType<SoundManager>());
  return instance.Get();
}

void SoundManager::LoadSwitches() {
  // "SoundOn" stands for both keys: without it both switches keep their values, and with it
  // "MusicOn" is read unchecked, so a toggle must store the two together.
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

void SoundManager::PlayEffect(const Handle<AudioSource>& source) {
  // Only the value 1 counts as on. An unassigned source, or one without a clip, is passed over
  // silently.
  if (soundOn == 1 && source && source->clip) source->Play();
}

void SoundManager::PlayMusic(const Handle<AudioSource>& source) {
  if (musicOn == 1 && source && source->clip) source->Play();
}

void SoundManager::StopMusic(const Handle<AudioSource>& source) {
  // Does nothing once the switch is off, so music has to be stopped before musicOn is set to 0.
  if (musicOn == 1 && source && source->clip) source->Stop();
}

// Children without an audio source are left alone.
void SoundManager::SetChildrenMuted(bool muted) {
  // Reaches direct children only, so a source placed deeper or on this object itself is not muted.
  for (auto& child : gameObject()->children())
    if (AudioSource* source = child->GetComponent<AudioSource>()) source->mute = muted;
}

// Runs over many frames, so it keeps a handle and tests it on each pass instead of holding on to
// the raw pointer.
Routine SoundManager::FadeOut(AudioSource* sound, float time) {
  Handle<AudioSource> source(sound);
  if (!source) co_return;
  const float startVolume = source->volume;
  // A step that cannot reach silence would fade forever: stop at once instead.
  if (!(time > 0)) Log::Warning("FadeOut: step " + std::to_string(time) + " never reaches silence; stopped at once");
  while (source) {
    // Comparing with exactly 0 works because the step below is clamped there. From volume 1 with a
    // step of 0.25 the passes give 0.75, 0.5, 0.25 and 0, and the fifth one stops the source.
    if (source->volume == 0 || !(time > 0)) {
      source->Stop();
      // Restored only after the stop, so the old loudness is not heard, and the next play starts
      // at its usual volume.
      source->volume = startVolume;
      co_return;
    }
    source->volume = std::max(0.0f, source->volume - time);
    co_await NextFrame{};
  }
}
