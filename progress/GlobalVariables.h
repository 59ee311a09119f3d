// The player's progress, class-wide so that every scene reads and writes the
// same values; the preference store holds their persistent copy.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"

class GlobalVariables : public Component {
  SPINNER_COMPONENT(GlobalVariables)

 public:
  // One catalogue entry of the shop.
  struct Item {
    int status = 0;
    int price = 0;
  };

  SPINNER_CLASS_WIDE(int, totalCoins, 100);
  SPINNER_CLASS_WIDE(int, hiScore, 0);
  SPINNER_CLASS_WIDE(std::vector<Item>, shopItems);
  SPINNER_CLASS_WIDE(int, indexOfEquippedItem, 0);
  SPINNER_CLASS_WIDE(int, coinsReward, 250);
  SPINNER_CLASS_WIDE(bool, allowStartInterstitialToShow, false);
  // The game mode the menus chose for the next play scene: timed levels, else free spinning.
  SPINNER_CLASS_WIDE(bool, timerMode, false);

  // Hands one analytics event to the host as "name#key#value"; a missing
  // host is logged and otherwise ignored.
  static void SendAnalyticsEvent(const std::string& eventName, const std::string& key,
                                 const std::string& value);
  // Switches the log off for the rest of the run; the text is not used.
  void DisableLog(std::string msg);

  // The balance and the best score from the store, where they exist there.
  // A whole number counts whatever type it was stored with; a negative one is
  // warned about and read as 0; anything else leaves the value in memory.
  static void LoadStoredProgress();

  void Awake() override;
};
