// The play scene's pause, in-play menus, the automatic pause when the
// application goes to the background, and the two ways out of the scene.
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/Transition.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "play/RotateSpinner.h"
#include "progress/GlobalVariables.h"
#include "progress/PersonalRecords.h"
#include "progress/PrefKeys.h"

namespace {
constexpr float kLeaveDelay = 1;
}

void RotateSpinner::PauseGame(GameObject* menu) {
  if (audiosource) audiosource->volume = 0;
  Time::timeScale = 0;
  if (MenuManager* menus = MenuManager::Instance()) menus->ShowPopUpMenu(menu);
}

void RotateSpinner::ResumeGame(GameObject* menu) {
  if (MenuManager* menus = MenuManager::Instance()) menus->ClosePopUpMenu(menu);
  Time::timeScale = 1;  // the spin sound comes back at the next physics step
}

void RotateSpinner::OpenMenu(GameObject* menu) {
  canRotate = false;
  MenuManager* menus = MenuManager::Instance();
  if (!menus) return;
  previousMenu.Reset(menus->currentMenu ? menus->currentMenu->gameObject() : nullptr);
  menus->ShowMenu(menu);
}

void RotateSpinner::CloseMenu(GameObject* menu) {
  if (GameObject* sparks = FindObject("backpart"))
    if (ParticleSystem* effect = sparks->GetComponent<ParticleSystem>()) effect->Play();
  if (MenuManager* menus = MenuManager::Instance()) {
    menus->CloseMenu(menu);
    menus->ShowMenu(previousMenu.Get());
  }
  canRotate = true;
  // Coins spent in the menu are taken over by the coming payouts.
  if (coinsText) coinsText->SetText(std::to_string(GlobalVariables::totalCoins));
  coinsAtTheBeginningOfScene = GlobalVariables::totalCoins;
}

void RotateSpinner::BackToMenu() {
  Time::timeScale = 1;
  StoreProgress();
  Invoke("LoadMainSceneWithDelay", kLeaveDelay);
  if (Transition::allowTransition)
    if (Transition* transition = Transition::Instance()) transition->PlayTransition();
}

bool RotateSpinner::GameIsRunning() const {
  // Not before the first press (the pause button is still hidden), not while
  // paused, not while a menu is open and not after the game has ended.
  return Time::timeScale == 1 && ButtonPause && ButtonPause->activeSelf() && canRotate;
}

void RotateSpinner::OnApplicationPause(bool status) {
  if (!status) return;  // coming back leaves the game paused until the player resumes
  StoreProgress();
  if (GameIsRunning()) PauseGame(pausePopupForApplicationPause.Get());
}

void RotateSpinner::OnApplicationQuit() { StoreProgress(); }

// Coins, the high score and the records reached in this scene are kept even
// when the game does not reach its end: leaving, going to the background,
// quitting. The records also take in a spin that coasted on after the end.
void RotateSpinner::StoreProgress() const {
  PlayerPrefs::SetInt(PrefKeys::TotalCoins, GlobalVariables::totalCoins);
  PlayerPrefs::SetInt(PrefKeys::HiScore, GlobalVariables::hiScore);
  PersonalRecords::Store();
  PlayerPrefs::Save();
}

void RotateSpinner::LoadGameplaySceneWithDelay() {
  StoreProgress();  // playing again leaves this scene too
  SceneManager::LoadScene("GamePlay");
}

void RotateSpinner::LoadMainSceneWithDelay() {
  StoreProgress();  // the spinner kept scoring during the leaving transition
  SceneManager::LoadScene("MainScene");
}
