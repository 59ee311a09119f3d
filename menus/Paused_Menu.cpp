/*
 * Opens the pause pop-up and handles its buttons. Paused_Fun disables the pause button's click
 * detector and shows the pop-up; _delay undoes this and restores camera, canvas and game time.
 * Resume runs _delay alone, while home, back and restart schedule it through CloseThenCall and
 * change scene later. The delayed calls go by method name, so those strings must match the names
 * in Reflect.
 */
#include "menus/Paused_Menu.h"

#include "ads/AdsIds.h"
#include "ads/ClickedDetactorAds.h"
#include "ads/WatchVideo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/device/Application.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/world/Camera.h"
#include "progress/PrefKeys.h"

SPINNER_REGISTER_COMPONENT(Paused_Menu)

void Paused_Menu::Reflect(TypeBuilder<Paused_Menu>& t) {
  using P = Paused_Menu;
  t.Setting("Buttons", &P::Buttons)
      .Setting("soundOn", &P::soundOn)
      .Setting("soundOff", &P::soundOff)
      .Setting("pauseBtn", &P::pauseBtn)
      .Op("Paused_Fun", &P::Paused_Fun)
      .Op("PanelOff", &P::PanelOff)
      .Op("_delay", &P::_delay)
      .Op("enable_sounds", &P::enable_sounds)
      .Op("Disable_sounds", &P::Disable_sounds)
      .Op("Home_Fun", &P::Home_Fun)
      .Op("gotohome", &P::gotohome)
      .Op("Back_Fun", &P::Back_Fun)
      .Op("myBackBtn", &P::myBackBtn)
      .Op("Restart_Fun", &P::Restart_Fun)
      .Op("myrestartBtn", &P::myrestartBtn)
      .Op("GoingToStore", &P::GoingToStore)
      .Op("More_Page", &P::More_Page)
      .Op("gotomorepage", &P::gotomorepage)
      .Op("DisableAllButtons", &P::DisableAllButtons)
      .Op("EnableAllButons", &P::EnableAllButons);
}

namespace {
constexpr size_t kPausePopUpChild = 2;

void SetShown(const ObjectRef& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

// Only the click detector is switched, so the button stays visible but takes no clicks through it.
void Paused_Menu::SetPauseButtonEnabled(bool on) {
  if (GameObject* button = pauseBtn.Get())
    if (auto* detector = button->GetComponent<ClickedDetactorAds>()) detector->SetEnabled(on);
}

void Paused_Menu::Paused_Fun() {
  Log::Info("Paused Fun Activate");
  SetPauseButtonEnabled(false);
  GameObject* caller = FindObject("RewardedVideoCaller");
  GameObject* popUp = caller ? caller->GetChild(kPausePopUpChild) : nullptr;
  if (!popUp) {
    Log::Warning("Paused_Menu: no pause pop-up (child 2 of \"RewardedVideoCaller\")");
    return;
  }
  Log::Info("move PausePopUp");
  popUp->SetActive(true);
}

void Paused_Menu::PanelOff() { Invoke("_delay", kCloseDelay); }

// The closing step shared by PanelOff and the buttons that leave the scene.
void Paused_Menu::_delay() {
  if (Camera* camera = Camera::main()) camera->gameObject()->SetWorldPosition(WatchVideo::initialCamerPosition);
  WatchVideo::ShowCanvasAgain();  // nothing when the canvas name is "none"
  // The lines below still run after the object goes off: the pause button, the stored pause flag
  // and the game time are all reset in this same call.
  gameObject()->SetActive(false);
  SetPauseButtonEnabled(true);
  PlayerPrefs::SetInt(PrefKeys::Pause, 0);
  Time::timeScale = 1;
}

void Paused_Menu::enable_sounds() {
  // With sounds on, soundOff is the button shown and 1 is stored; Disable_sounds is the mirror
  // image and stores 0.
  SetShown(soundOn, false);
  SetShown(soundOff, true);
  PlayerPrefs::SetInt(PrefKeys::Sounds, 1);
}

void Paused_Menu::Disable_sounds() {
  SetShown(soundOn, true);
  SetShown(soundOff, false);
  PlayerPrefs::SetInt(PrefKeys::Sounds, 0);
}

// The pop-up closes first; the scene changes once the camera is back.
void Paused_Menu::CloseThenCall(const char* operation) {
  Invoke("_delay", kCloseDelay);
  // Falls due 0.8 s after _delay has switched this object off, so leaving relies on a pending
  // Invoke outliving SetActive(false). kLeaveDelay must stay longer than kCloseDelay, or the scene
  // would change before the pause state is cleared.
  Invoke(operation, kLeaveDelay);
}

void Paused_Menu::Home_Fun() { CloseThenCall("gotohome"); }

void Paused_Menu::gotohome() {
  Log::Info("Go to the Home Screen (MainMenu)");
  SceneManager::LoadScene(kHomeScene);
}

void Paused_Menu::Back_Fun() { CloseThenCall("myBackBtn"); }

void Paused_Menu::myBackBtn() {
  Log::Info("Go to the Previous Page ");
  // "Previous" means the scene list's order, not the scene visited before: from index 3 this loads
  // index 2.
  SceneManager::LoadScene(SceneManager::ActiveSceneIndex() - 1);
}

void Paused_Menu::Restart_Fun() { CloseThenCall("myrestartBtn"); }

void Paused_Menu::myrestartBtn() {
  Log::Info("Reload the Current Scene ");
  SceneManager::LoadScene(SceneManager::ActiveSceneIndex());
}

void Paused_Menu::GoingToStore() {
  // Stored before the address is opened, whatever comes of the opening.
  PlayerPrefs::SetInt(PrefKeys::RateUs, 1);
  Application::OpenURL(AdsIds::appId);
}

void Paused_Menu::More_Page() { Invoke("gotomorepage", kMorePageDelay); }

void Paused_Menu::gotomorepage() { Application::OpenURL(AdsIds::moreGames); }

void Paused_Menu::DisableAllButtons() {
  Log::Error("cross button + resume");
  SetButtonsEnabled(false);
}

void Paused_Menu::EnableAllButons() {
  Log::Error("cross button + resume");
  SetButtonsEnabled(true);
}

// Switches off each way a button can take a press, whichever of the three components it carries;
// the objects themselves stay visible. Empty entries in Buttons are skipped.
void Paused_Menu::SetButtonsEnabled(bool on) {
  for (const ObjectRef& object : Buttons) {
    GameObject* o = object.Get();
    if (!o) continue;
    if (auto* collider = o->GetComponent<BoxCollider2D>()) collider->SetEnabled(on);
    if (auto* detector = o->GetComponent<ClickedDetactorAds>()) detector->SetEnabled(on);
    if (auto* button = o->GetComponent<Button>()) button->SetEnabled(on);
  }
}
