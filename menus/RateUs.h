// The older rate panel: shows itself at the third start of its scene in a run
// and every second start after that, until the player has been to the store.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"

class RateUs : public Component {
  SPINNER_COMPONENT(RateUs)

 public:
  SPINNER_CLASS_WIDE(int, counter, 1);
  ObjectRef oth;  // the rate panel

  void HideAllPanel();
  void GoingToStore();
  void Start() override;
};
