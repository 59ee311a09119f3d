// The older set's main-menu buttons: a rate panel and an exit panel opened by
// the buttons or by the back key, the store, privacy and more-games
// addresses, a sound button that alternates its two faces, and play.
//
// Back key, on the scene at position 1 of the scene list only: the first
// press offers the rate panel until the player has been to the store, the exit
// panel after that; the next press closes it. Whether a panel was opened this
// way is kept under "escbtn", also across runs.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/graphics/Sprite.h"

class MainMenuButton : public Component {
  SPINNER_COMPONENT(MainMenuButton)

 public:
  static constexpr int kBackKeyScene = 1;
  static constexpr int kPlayScene = 2;

  ObjectRef ExistPanel;            // the exit-confirmation panel
  ObjectRef RateUs;                // the rate panel
  ObjectRef soundBtn;              // the sound button: a sprite renderer and a click detector
  std::vector<ObjectRef> Buttons;  // the menu's buttons, disabled while a panel is open
  SpriteRef soundOn;               // the sound button's face while sound is on
  SpriteRef soundOff;              // and while it is off
  bool DialgouOpen = false;        // a panel is open
  // Off where the scene's BackKey decides what the back key does and calls
  // OnBackKey only on the bare main menu.
  bool listensToBackKey = true;

  void RateUsShow();
  void ExitPanelShow();
  void HideAllPanel();
  void DisableAllButtons();
  void EnableAllButons();
  void ExitApplication();
  void PrivacyPolicy();
  void GoingToStore();
  void MoreGames();
  void Disable_Sound();
  void Enable_Sound();
  void playgame();
  void loadnextlevel();
  // The back key's handler: closes an open panel, else offers rate, then exit.
  void OnBackKey();

  void Update() override;

 private:
  void SetButtonsEnabled(bool on);
  void ShowSoundFace(const SpriteRef& face, const char* nextOperation, int soundFlag);
};
