// The shop's equip button tells whether the centred skin is the one in use:
// then it reads "EQUIPPED" on a plate of its own with a tick, a state the
// player sees at once, rather than a greyed "EQUIP" that reads as a control
// switched off; otherwise "EQUIP", ready to press. Only the look changes: the
// carousel still decides whether the button takes presses.
#pragma once
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/graphics/Sprite.h"

class Image;
class ScrollRectSnapController;
class Text;

class EquipButtonLook : public Component {
  SPINNER_COMPONENT(EquipButtonLook)

 public:
  Handle<ScrollRectSnapController> carousel;  // whose centred item the button acts on
  Handle<Image> plate;                       // the button's picture
  Handle<Text> label;
  SpriteRef equippedSprite;                  // the plate while the skin is in use
  Color equippedTextColor{1, 1, 1, 1};
  std::string equipText = "EQUIP";
  std::string equippedText = "EQUIPPED";

  void Awake() override;
  void Update() override;

 private:
  bool CentredSkinInUse() const;
  void Show(bool inUse);

  SpriteRef equipSprite_;  // the scene's own plate and label colour
  Color equipTextColor_;
  std::optional<bool> shown_;
};
