/*
 * Runs an endless coroutine, started on each enable, that swaps two sprites on whichever picture
 * component the object has. The components are looked up at each change, and one that is absent is
 * passed over.
 */
#include "menus/Toggle_Sprite.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/graphics/SpriteCodec.h"

SPINNER_REGISTER_COMPONENT(Toggle_Sprite)

void Toggle_Sprite::Reflect(TypeBuilder<Toggle_Sprite>& t) {
  t.Setting("spritesToToggle", &Toggle_Sprite::spritesToToggle)
      .Setting("onOffAfterTime", &Toggle_Sprite::onOffAfterTime)
      .Setting("onOffRandomly", &Toggle_Sprite::onOffRandomly)
      .Setting("minRange", &Toggle_Sprite::minRange)
      .Setting("maxRange", &Toggle_Sprite::maxRange)
      .Routine("Toggle", &Toggle_Sprite::Toggle);
}

void Toggle_Sprite::OnEnable() {
  // One draw serves until the next enable: a draw of 2 gives the alternate sprite after 2 seconds
  // and the resting one after 4.
  if (onOffRandomly) onOffAfterTime = Random::Range(minRange, maxRange);
  StartCoroutine("Toggle");
}

Routine Toggle_Sprite::Toggle() {
  for (;;) {
    co_await WaitForSeconds{onOffAfterTime};
    ShowSprite(1);
    co_await WaitForSeconds{onOffAfterTime};
    ShowSprite(0);
    PlayOwnSound();
  }
}

void Toggle_Sprite::ShowSprite(size_t index) {
  // With fewer than two sprites in the list, the change to the missing one is skipped.
  if (index >= spritesToToggle.size()) return;
  // A SpriteRenderer takes precedence; an Image is changed only when there is none.
  if (auto* renderer = gameObject()->GetComponent<SpriteRenderer>()) {
    renderer->sprite = spritesToToggle[index];
    return;
  }
  if (auto* image = gameObject()->GetComponent<Image>()) image->sprite = spritesToToggle[index];
}

// Its own sound, whatever the effects switch says.
void Toggle_Sprite::PlayOwnSound() {
  if (auto* source = gameObject()->GetComponent<AudioSource>()) source->Play();
}
