// Animation-event hooks on the transition overlay's animated object, and the
// older scene set's jump to its loading scene.
#pragma once
#include "platform/core/Component.h"

class AnimEvents : public Component {
  SPINNER_COMPONENT(AnimEvents)

 public:
  // End of the arriving animation.
  void TransitionONfinished();
  // End of the departing animation: the overlay (this object's parent) goes off.
  void TransitionOFFfinished();
  // Loads "Loading".
  void LoadScene();
};
