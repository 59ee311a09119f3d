// The ear of the scene. Its class-wide volume scales every sound of the
// application (0 silences everything); it is not saved and starts at 1.
// The component carries no settings: scenes put it on the camera.
#pragma once
#include "platform/core/Component.h"

class AudioListener : public Component {
  SPINNER_COMPONENT(AudioListener)
 public:
  static inline float volume = 1;
};
