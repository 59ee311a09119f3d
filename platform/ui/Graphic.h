// What the interface draws and what a pointer can hit: an image or a text.
// `color` is the game's own colour; `tint` is the control state's colour
// (normal, pressed...) laid over it by a button, so game code that sets
// colours and the button's feedback never overwrite each other. Animators
// and tweens change `color` through ColorTarget.
#pragma once
#include "platform/core/ColorTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SettingCodec.h"

class Graphic : public Component, public ColorTarget {
 public:
  Color color;
  bool raycastTarget = true;  // false: pointers pass through to what lies below
  Color tint;

  // The colour the front end draws with.
  Color DrawColor() const { return color * tint; }

  Color GetColor() const override { return color; }
  void SetColor(Color value) override { color = value; }

 protected:
  template <class T>
  static void ReflectGraphic(TypeBuilder<T>& t) {
    t.template Setting<Color>("color", &T::color).template Setting<bool>("raycastTarget", &T::raycastTarget);
  }
};

// A graphic named in scene data: the image or text on the object at a path.
template <>
struct SettingCodec<Handle<Graphic>> {
  static bool Read(const json& j, Handle<Graphic>& out, LoadContext& ctx, std::string& err);
};
