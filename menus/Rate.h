// The rate pop-up of the main scene: five stars and a decline control. A good
// rating opens the store page; any answer means the pop-up is never offered again.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"

class Rate : public Component {
  SPINNER_COMPONENT(Rate)

 public:
  SPINNER_CLASS_WIDE(int, appStartedNumber, 0);
  SPINNER_CLASS_WIDE(int, alreadyRated, 0);

  std::string rateURL;          // opened for a good rating; taken from rateUrlAndroid at start
  std::string rateUrlAndroid;   // the application's page in the store
  bool rateClicked = false;     // a star has been pressed on this pop-up

  void RateClicked(int number);
  Routine ActivateStars(int number);
  void NoThanks();
  void ShowRateMenu();
  void HideRateMenu(GameObject* menu);

  void Start() override;
  void OnDisable() override;

 private:
  void MarkRated();
  void LightStars(int count);
  void ClosePopUp();
};
