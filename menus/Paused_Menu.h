// The older set's pause pop-up (child 2 of "RewardedVideoCaller", seen by
// moving the main camera to it): resume, home, back, restart, store, more
// games and the two sound buttons. Every way out first closes the pop-up
// (0.2 s: the camera goes back, the canvas shows again, game time runs), then
// changes scene a second after the press.
#pragma once
#include <vector>

#include "platform/core/Component.h"

class Paused_Menu : public Component {
  SPINNER_COMPONENT(Paused_Menu)

 public:
  static constexpr float kCloseDelay = 0.2f;
  static constexpr float kLeaveDelay = 1;
  static constexpr float kMorePageDelay = 0.5f;
  static constexpr const char* kHomeScene = "Scene1";

  std::vector<ObjectRef> Buttons;  // switched off and on together
  ObjectRef soundOn;               // the two sound buttons; exactly one is shown
  ObjectRef soundOff;
  ObjectRef pauseBtn;              // the pause button with its click detector

  void Paused_Fun();
  void PanelOff();
  void _delay();
  void enable_sounds();
  void Disable_sounds();
  void Home_Fun();
  void gotohome();
  void Back_Fun();
  void myBackBtn();
  void Restart_Fun();
  void myrestartBtn();
  void GoingToStore();
  void More_Page();
  void gotomorepage();
  void DisableAllButtons();
  void EnableAllButons();

 private:
  void SetPauseButtonEnabled(bool on);
  void SetButtonsEnabled(bool on);
  void CloseThenCall(const char* operation);
};
