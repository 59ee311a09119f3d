// A control or animation event of the older scene set that goes back to the boot scene.
#pragma once
#include "platform/core/Component.h"

class IntroLoading : public Component {
  SPINNER_COMPONENT(IntroLoading)

 public:
  void LoadSpashScreen();
};
