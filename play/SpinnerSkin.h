// Shows the equipped skin on the spinner in the world. The shop puts the skin
// on an interface image ("Image02"); this copies it, whenever it changes, to
// the spinner's sprite renderer and the matching "_shadow" art to the shadow's.
#pragma once
#include "platform/core/Component.h"
#include "platform/graphics/Sprite.h"

class Image;
class SpriteRenderer;

class SpinnerSkin : public Component {
  SPINNER_COMPONENT(SpinnerSkin)

 public:
  Handle<Image> source;            // the interface image the shop puts the skin on ("Image02")
  Handle<SpriteRenderer> body;     // the spinner's own picture in the world
  Handle<SpriteRenderer> shadow;   // the shadow's picture, given the skin's "_shadow" art

  void Start() override;
  void Update() override;

 private:
  void Show(const SpriteRef& skin);
  SpriteRef shown_;
};
