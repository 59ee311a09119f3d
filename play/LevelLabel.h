// The timed level on the play HUD: "Level N" while a timed level is played,
// its holder (the label's parent) hidden in the free mode. Read once, on the
// scene's first frame, after the spinner has loaded the stored level: the
// label names the level being played, also after it is completed.
#pragma once
#include "platform/core/Component.h"

class Text;

class LevelLabel : public Component {
  SPINNER_COMPONENT(LevelLabel)

 public:
  Handle<Text> label;  // "Level N"; its parent is shown in the timed mode only

  void Update() override;

 private:
  bool shown_ = false;
};
