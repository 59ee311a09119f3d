/*
 * Asks the sound manager for the menu music once at start, and only logs a warning when there is
 * no manager.
 */
#include "menus/soundsCAller.h"

#include "platform/core/Log.h"
#include "sound/SoundManager.h"

SPINNER_REGISTER_COMPONENT(soundsCAller)

void soundsCAller::Reflect(TypeBuilder<soundsCAller>&) {}

void soundsCAller::Start() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) {
    Log::Warning("soundsCAller: no SoundManager in the loaded scenes; no music");
    return;
  }
  sound->Play_MenuMusic();
  sound->Stop_GameplayMusic();
}
