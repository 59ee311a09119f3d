/*
 * Starts the game's music before stopping the menu's, and does nothing without a sound manager.
 */
#include "play/gameplay.h"

#include "sound/SoundManager.h"

SPINNER_REGISTER_COMPONENT(gameplay)

void gameplay::Reflect(TypeBuilder<gameplay>&) {}

void gameplay::Start() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  sound->Play_GameplayMusic();
  sound->Stop_MenuMusic();
}
