// Every sound effect and both music tracks, one audio source each, behind two
// class-wide switches that persist as "SoundOn" and "MusicOn". One per scene;
// reached through Instance().
#pragma once
#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"

class AudioSource;

class SoundManager : public Component {
  SPINNER_COMPONENT(SoundManager)

 public:
  SPINNER_CLASS_WIDE(int, musicOn, 1);  // 1: the music plays; 0: it is off
  SPINNER_CLASS_WIDE(int, soundOn, 1);  // 1: the effects play; 0: they are off
  SPINNER_CLASS_WIDE(Handle<SoundManager>, instance);

  // Settings: the audio source of each effect and music track.
  Handle<AudioSource> buttonClick;
  Handle<AudioSource> menuMusic;
  Handle<AudioSource> gameplayMusic;
  Handle<AudioSource> itemBought;
  Handle<AudioSource> itemEquipped;
  Handle<AudioSource> coinCollected;
  Handle<AudioSource> locked;

  // The scene's sound manager: the remembered one, else the first found in
  // the loaded scenes (remembered; empty when there is none).
  static SoundManager* Instance();
  // Loads both switches from the store once a toggle has stored them.
  static void LoadSwitches();

  void Play_ButtonClick();
  void Play_ItemBought();
  void Play_ItemEquipped();
  void Play_CoinCollected();
  void Play_Locked();
  void Play_MenuMusic();
  void Stop_MenuMusic();
  void Play_GameplayMusic();
  void Stop_GameplayMusic();
  // Lowers `sound` by `time` each frame (a fixed step, not scaled by the
  // frame's length) to silence, then stops it and restores its volume.
  Routine FadeOut(AudioSource* sound, float time);
  void MuteAllSounds();
  void UnmuteAllSounds();

  void Start() override;

 private:
  static void PlayEffect(const Handle<AudioSource>& source);
  static void PlayMusic(const Handle<AudioSource>& source);
  static void StopMusic(const Handle<AudioSource>& source);
  void SetChildrenMuted(bool muted);
};
