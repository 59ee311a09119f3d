/*
 * Runs the main menu through operations that are called by name. The two panels exclude each
 * other: showing one hides the other, disables the listed buttons and sets DialgouOpen, and
 * HideAllPanel reverses this. OnBackKey chooses what to show from that field and two saved flags.
 * The sound operations change the button's face, its next message and the saved sound flag
 * together.
 */
#include "menus/MainMenuButton.h"

#include "ads/AdsIds.h"
#include "ads/ClickedDetactorAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/device/Application.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SpriteCodec.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "progress/PrefKeys.h"
#include "sound/SoundManager.h"

SPINNER_REGISTER_COMPONENT(MainMenuButton)

void MainMenuButton::Reflect(TypeBuilder<MainMenuButton>& t) {
  using M = MainMenuButton;
  // Some of these names are also used as text below: playgame passes "loadnextlevel" to Invoke,
  // and the sound button is handed "Enable_Sound" or "Disable_Sound". Change both places together.
  t.Setting("ExistPanel", &M::ExistPanel)
      .Setting("RateUs", &M::RateUs)
      .Setting("soundBtn", &M::soundBtn)
      .Setting("Buttons", &M::Buttons)
      .Setting("soundOn", &M::soundOn)
      .Setting("soundOff", &M::soundOff)
      .Setting("DialgouOpen", &M::DialgouOpen)
      .Setting("listensToBackKey", &M::listensToBackKey)
      .Op("RateUsShow", &M::RateUsShow)
      .Op("ExitPanelShow", &M::ExitPanelShow)
      .Op("HideAllPanel", &M::HideAllPanel)
      .Op("DisableAllButtons", &M::DisableAllButtons)
      .Op("EnableAllButons", &M::EnableAllButons)
      .Op("ExitApplication", &M::ExitApplication)
      .Op("PrivacyPolicy", &M::PrivacyPolicy)
      .Op("GoingToStore", &M::GoingToStore)
      .Op("MoreGames", &M::MoreGames)
      .Op("Disable_Sound", &M::Disable_Sound)
      .Op("Enable_Sound", &M::Enable_Sound)
      .Op("playgame", &M::playgame)
      .Op("loadnextlevel", &M::loadnextlevel)
      .Op("OnBackKey", &M::OnBackKey);
}

namespace {
void SetShown(const ObjectRef& object, bool shown) {
  // An empty reference is skipped, so a menu that lacks one panel can still show the other.
  if (GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void MainMenuButton::Update() {
  if (listensToBackKey && Input::GetKeyUp(KeyCode::Escape)) OnBackKey();
}

void MainMenuButton::OnBackKey() {
  // An open panel is closed whatever the scene, because this test comes before the scene check.
  // The flag returns to 0 so that the next press offers a panel again.
  if (DialgouOpen) {
    PlayerPrefs::SetInt(PrefKeys::EscButton, 0);
    HideAllPanel();
    return;
  }
  if (SceneManager::ActiveSceneIndex() != kBackKeyScene) return;
  if (PlayerPrefs::GetInt(PrefKeys::EscButton) == 0) {
    PlayerPrefs::SetInt(PrefKeys::EscButton, 1);
    // The flag has just gone from 0 to 1. A stored RateUs of 0 leads to the rate panel, and the 1
    // written by GoingToStore leads to the exit panel.
    if (PlayerPrefs::GetInt(PrefKeys::RateUs) != 0) ExitPanelShow();
    else RateUsShow();
  } else {
    PlayerPrefs::SetInt(PrefKeys::EscButton, 0);
    HideAllPanel();
  }
}

void MainMenuButton::RateUsShow() {
  DialgouOpen = true;
  DisableAllButtons();
  SetShown(ExistPanel, false);
  SetShown(RateUs, true);
}

void MainMenuButton::ExitPanelShow() {
  DialgouOpen = true;
  DisableAllButtons();
  SetShown(ExistPanel, true);
  SetShown(RateUs, false);
}

void MainMenuButton::HideAllPanel() {
  // The click is played here for the back key as well, since OnBackKey closes through this method;
  // with no SoundManager the panels close silently.
  if (SoundManager* sounds = SoundManager::Instance()) sounds->Play_ButtonClick();
  DialgouOpen = false;
  EnableAllButons();
  SetShown(ExistPanel, false);
  SetShown(RateUs, false);
}

void MainMenuButton::DisableAllButtons() { SetButtonsEnabled(false); }
void MainMenuButton::EnableAllButons() { SetButtonsEnabled(true); }

void MainMenuButton::SetButtonsEnabled(bool on) {
  // Only the Button component is switched, so the objects themselves stay active. Entries that are
  // empty or have no Button are passed over.
  for (const ObjectRef& object : Buttons)
    if (GameObject* o = object.Get())
      if (Button* button = o->GetComponent<Button>()) button->SetEnabled(on);
}

void MainMenuButton::ExitApplication() { Engine::Get().RequestQuit(); }

void MainMenuButton::PrivacyPolicy() { Application::OpenURL(AdsIds::PrivacyPolicy); }

void MainMenuButton::GoingToStore() {
  if (GameObject* sparkle = FindObject("ratepart"))
    if (ParticleSystem* particles = sparkle->GetComponent<ParticleSystem>()) particles->Play();
  // Stored on the way to the store, whether or not the player then leaves a rating.
  PlayerPrefs::SetInt(PrefKeys::RateUs, 1);
  Application::OpenURL(AdsIds::appId);
}

void MainMenuButton::MoreGames() { Application::OpenURL(AdsIds::moreGames); }

// Each of these two operations arms the other: after this one the button shows soundOff and its
// message is "Enable_Sound", so the same button can turn sound back on.
void MainMenuButton::Disable_Sound() { ShowSoundFace(soundOff, "Enable_Sound", 0); }
void MainMenuButton::Enable_Sound() { ShowSoundFace(soundOn, "Disable_Sound", 1); }

void MainMenuButton::ShowSoundFace(const SpriteRef& face, const char* nextOperation, int soundFlag) {
  if (GameObject* button = soundBtn.Get()) {
    if (auto* renderer = button->GetComponent<SpriteRenderer>()) renderer->sprite = face;
    if (auto* detector = button->GetComponent<ClickedDetactorAds>()) detector->SendMessageToTraget = nextOperation;
  }
  // Saved even when there is no sound button to update: 0 for off, 1 for on.
  PlayerPrefs::SetInt(PrefKeys::Sounds, soundFlag);
}

void MainMenuButton::playgame() {
  Log::Info("play game");
  DisableAllButtons();
  // The buttons go off before this delayed call, so that a second press on them during the wait
  // does not queue another load.
  Invoke("loadnextlevel", 1);
}

void MainMenuButton::loadnextlevel() { SceneManager::LoadScene(kPlayScene); }
