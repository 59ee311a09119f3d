// The main menu's "Records" pop-up: fills its lines from the personal
// records each time it opens. Opening and closing are the menu manager's.
#pragma once
#include "platform/core/Component.h"

class Text;

class RecordsPanel : public Component {
  SPINNER_COMPONENT(RecordsPanel)

 public:
  Handle<Text> topSpeedText;     // "612 RPM"
  Handle<Text> longestSpinText;  // "1 min 04 s"
  Handle<Text> spinsText;        // a count
  Handle<Text> revolutionsText;  // whole revolutions
  Handle<Text> spinTimeText;     // "1 h 12 min"

  void OnEnable() override;
  void ShowRecords();
};
