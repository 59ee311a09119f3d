// Alternates an object's picture between a resting and an alternate sprite,
// every onOffAfterTime seconds, playing the object's own sound (if it has
// one) each time it comes back to rest.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/graphics/Sprite.h"

class Toggle_Sprite : public Component {
  SPINNER_COMPONENT(Toggle_Sprite)

 public:
  std::vector<SpriteRef> spritesToToggle;  // [0] the resting sprite, [1] the alternate one
  float onOffAfterTime = 1;                 // seconds between sprite changes
  bool onOffRandomly = false;               // draw onOffAfterTime at random each time it is switched on
  float minRange = 1;                       // seconds: the random draw's lower bound
  float maxRange = 3;                       // seconds: its upper bound

  Routine Toggle();

  void OnEnable() override;

 private:
  void ShowSprite(size_t index);
  void PlayOwnSound();
};
