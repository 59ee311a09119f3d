/*
 * Keeps three things in step for effects and for music: the class-wide switch in SoundManager, the
 * image that marks it as off, and the stored preference. At start the stored values are loaded and
 * the images follow from them. A press flips one switch, updates its image and stores both values.
 * A missing SoundManager only drops the sound calls; the value is still changed and stored.
 */
#include "menus/SoundSettings.h"

#include "menus/MenuWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "sound/SoundManager.h"

SPINNER_REGISTER_COMPONENT(SoundSettings)

namespace {
constexpr const char* kSoundSwitch = "SoundOnOff";
constexpr const char* kMusicSwitch = "MusicOnOff";

// Searches below `root`, switched-off objects included.
GameObject* FindInTree(GameObject& root, std::string_view name) {
  if (root.name == name) return &root;
  for (auto& child : root.children())
    if (GameObject* found = FindInTree(*child, name)) return found;
  return nullptr;
}
}  // namespace

void SoundSettings::Reflect(TypeBuilder<SoundSettings>& t) {
  t.Op("InitialiseSoundSettings", &SoundSettings::InitialiseSoundSettings)
      .Op("SoundOnOff", &SoundSettings::SoundOnOff)
      .Op("MusicOnOff", &SoundSettings::MusicOnOff);
}

void SoundSettings::Start() { InitialiseSoundSettings(); }

GameObject* SoundSettings::FindSwitch(const char* objectName) const {
  // The object's own tree comes first, and the wider search is only the fallback. When both fail
  // the result is null.
  GameObject* found = FindInTree(*gameObject(), objectName);
  if (!found) found = FindObject(objectName);
  if (!found) Log::Error(std::string("SoundSettings: no object \"") + objectName + "\"");
  return found;
}

void SoundSettings::InitialiseSoundSettings() {
  SoundManager::LoadSwitches();
  // Only switches marks on: when a value is 1, the image keeps the state it already had.
  if (SoundManager::soundOn == 0) MenuWidgets::SetImageEnabled(FindSwitch(kSoundSwitch), true);
  if (SoundManager::musicOn == 0) MenuWidgets::SetImageEnabled(FindSwitch(kMusicSwitch), true);
}

void SoundSettings::SoundOnOff() {
  MenuWidgets::PlayParticlesNamed("sndpart1");
  if (SoundManager::soundOn == 1) {
    SoundManager::soundOn = 0;
    MenuWidgets::SetImageEnabled(FindSwitch(kSoundSwitch), true);
  } else {
    // Any value other than 1 lands here and becomes 1. The switch is already on when the click is
    // requested; switching off requests none.
    SoundManager::soundOn = 1;
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
    MenuWidgets::SetImageEnabled(FindSwitch(kSoundSwitch), false);
  }
  StoreSwitches();
}

// Stops and starts the music only. The listener volume stays as it is, so
// switching the music off never silences the effects.
void SoundSettings::MusicOnOff() {
  MenuWidgets::PlayParticlesNamed("sndpart0");
  SoundManager* sound = SoundManager::Instance();
  if (SoundManager::musicOn == 1) {
    if (sound) {
      sound->Stop_GameplayMusic();
      sound->Stop_MenuMusic();
    }
    SoundManager::musicOn = 0;
    MenuWidgets::SetImageEnabled(FindSwitch(kMusicSwitch), true);
  } else {
    SoundManager::musicOn = 1;
    if (sound) {
      sound->Play_GameplayMusic();
      sound->Play_MenuMusic();
    }
    MenuWidgets::SetImageEnabled(FindSwitch(kMusicSwitch), false);
  }
  StoreSwitches();
}

void SoundSettings::StoreSwitches() {
  // LoadSwitches tests only the SoundOn key, so the two keys must be written together.
  PlayerPrefs::SetInt(PrefKeys::SoundOn, SoundManager::soundOn);
  PlayerPrefs::SetInt(PrefKeys::MusicOn, SoundManager::musicOn);
  PlayerPrefs::Save();
}
