/*
 * Polls the source image each frame and copies its sprite to the world only when it differs from
 * shown_, the last one copied.
 */
#include "play/SpinnerSkin.h"

#include "platform/core/Log.h"
#include "platform/core/SettingCodec.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/ui/Image.h"

SPINNER_REGISTER_COMPONENT(SpinnerSkin)

void SpinnerSkin::Reflect(TypeBuilder<SpinnerSkin>& t) {
  t.Setting("source", &SpinnerSkin::source).Setting("body", &SpinnerSkin::body).Setting("shadow", &SpinnerSkin::shadow);
}

void SpinnerSkin::Start() {
  // Whatever the body already wears counts as shown, so an identical source sprite triggers no
  // copy.
  if (body) shown_ = body->sprite;
}

void SpinnerSkin::Update() {
  if (source && source->sprite && source->sprite != shown_) Show(source->sprite);
}

void SpinnerSkin::Show(const SpriteRef& skin) {
  // Recorded before the shadow lookup, so missing art is warned about once per change and not
  // every frame.
  shown_ = skin;
  if (body) body->sprite = skin;
  if (!shadow) return;
  // A skin without its own shadow art keeps the shadow it has.
  if (SpriteRef art = Sprite::Art(skin->name + "_shadow")) shadow->sprite = art;
  else Log::Warning("no shadow art for the skin \"" + skin->name + "\"");
}
