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
  std::vector<SpriteRef> spritesToToggle;
  float onOffAfterTime = 1;
  bool onOffRandomly = false;
  float minRange = 1;
  float maxRange = 3;

  Routine Toggle();

  void OnEnable() override;

 private:
  void ShowSprite(size_t index);
  void PlayOwnSound();
};
