// The ear of the scene. Its class-wide volume scales every sound of the
// application (0 silences everything); it is not saved and starts at 1.
// The component carries no settings: scenes put it on the camera.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"

class AudioListener : public Component {
  SPINNER_COMPONENT(AudioListener)
 public:
  SPINNER_CLASS_WIDE(float, volume, 1);
};
