// The menu mechanics every screen of a scene uses: full menus, animated
// pop-ups with their 1.2 s close, the shared message pop-up, scene loads by
// name and the two game-mode starts. One per scene, on the object "Canvas";
// in "MainScene" it also prepares the main menu and may offer the rate pop-up.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Value.h"

class Menu;

class MenuManager : public Component {
  SPINNER_COMPONENT(MenuManager)

 public:
  // Seconds a closing pop-up stays on for its closing animation.
  static constexpr float kPopUpCloseSeconds = 1.2f;
  // Seconds between a mode button and the load of "GamePlay".
  static constexpr float kModeStartDelay = 1.0f;

  Handle<Menu> currentMenu;
  std::vector<ObjectRef> disabledObjects;  // switched off when the manager starts
  ObjectRef ratePopUp;

  // The scene's manager: the remembered one, else the first found in the
  // loaded scenes (remembered; empty when there is none).
  static MenuManager* Instance();
  SPINNER_CLASS_WIDE(Handle<MenuManager>, instance);

  void ShowMenu(GameObject* menu);
  void CloseMenu(GameObject* menu);
  void ShowPopUpMenu(GameObject* menu);
  void ClosePopUpMenu(GameObject* menu);
  // The closing routine ClosePopUpMenu starts: "IsOpen" off, 1.2 s, switched off.
  Routine HidePopUp(GameObject* menu);

  // The shared message pop-up, "PopUps/PopUpMessage". The two-text forms are
  // for code; scene bindings (one argument) use the title and body forms.
  void ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText);
  void ShowPopUpMessageTitleText(std::string messageTitleText);
  void ShowPopUpMessageCustomMessageText(std::string messageText);
  void ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText);
  void ShowPopUpDialogTitleText(std::string dialogTitleText);
  void ShowPopUpDialogCustomMessageText(std::string dialogMessageText);
  void ShowVideoNotAvailablePopup();
  void ShowMessage(std::string message);

  void LoadScene(std::string levelName);
  void LoadSceneAsync(std::string levelName);
  void StartLoading();
  void FreeSpin();
  void TimedSpin();
  void LoadSceneWithDelay();

  void EnableObject(GameObject* object);
  void DisableObject(GameObject* object);

  // Tells the player, in the scene's message pop-up, that an address could
  // not be opened, and shows it so that it can be typed elsewhere.
  static void SayAddressNotOpened(const std::string& url);

  void Awake() override;
  void Start() override;

 private:
  void PrepareMainMenu();
  void OfferRatePopUp();
  Routine OpenRatePopUpInTurn();
  void StartGameMode(bool timed, const char* modeName);
  void SetMessageTitle(const std::string& text);
  void SetMessageBody(const std::string& text);
  GameObject* MessagePopUp() const;
};
