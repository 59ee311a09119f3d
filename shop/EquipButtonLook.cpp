/*
 * Polls the carousel each frame and restyles the equip button when the centred skin starts or
 * stops being the equipped one. Awake keeps the scene's plate and colour, which Show puts back for
 * skins not in use.
 */
#include "shop/EquipButtonLook.h"

#include "platform/core/SettingCodec.h"
#include "platform/graphics/SpriteCodec.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GlobalVariables.h"
#include "shop/ScrollRectSnapController.h"
#include "shop/ShopCatalogue.h"

SPINNER_REGISTER_COMPONENT(EquipButtonLook)

void EquipButtonLook::Reflect(TypeBuilder<EquipButtonLook>& t) {
  t.Setting("carousel", &EquipButtonLook::carousel)
      .Setting("plate", &EquipButtonLook::plate)
      .Setting("label", &EquipButtonLook::label)
      .Setting("equippedSprite", &EquipButtonLook::equippedSprite)
      .Setting("equippedTextColor", &EquipButtonLook::equippedTextColor)
      .Setting("equipText", &EquipButtonLook::equipText)
      .Setting("equippedText", &EquipButtonLook::equippedText);
}

void EquipButtonLook::Awake() {
  if (plate) equipSprite_ = plate->sprite;
  if (label) equipTextColor_ = label->color;
}

void EquipButtonLook::Update() {
  const bool inUse = CentredSkinInUse();
  // `shown_` starts empty and equals neither true nor false, so the first Update sets the look
  // whatever the state.
  if (shown_ == inUse) return;
  shown_ = inUse;
  Show(inUse);
}

bool EquipButtonLook::CentredSkinInUse() const {
  if (!carousel) return false;
  const auto& items = GlobalVariables::shopItems;
  const int i = carousel->currentCharacter;
  // The range check comes first because the carousel may hold more children than there are shop
  // items.
  return i >= 0 && i < static_cast<int>(items.size()) && items[size_t(i)].status == ShopCatalogue::kEquipped;
}

void EquipButtonLook::Show(bool inUse) {
  if (plate) plate->sprite = inUse && equippedSprite ? equippedSprite : equipSprite_;
  if (label) {
    label->SetText(inUse ? equippedText : equipText);
    label->color = inUse ? equippedTextColor : equipTextColor_;
  }
}
