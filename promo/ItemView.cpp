#include "promo/ItemView.h"

#include "platform/core/SettingCodec.h"

namespace Pexwick::MoreAppsPage {

void ItemView::Reflect(TypeBuilder<ItemView>& t) {
  t.Setting("icon", &ItemView::icon).Setting("appName", &ItemView::appName).Setting("btn", &ItemView::btn);
}

void ItemView::Show(const ItemContainer& item) {
  if (Button* button = btn.Get(); button && item.btnAction) button->onClick.AddListener(*this, item.btnAction);
  if (Text* text = appName.Get()) text->SetText(item.appName);
  // Without a picture of its own the entry keeps the template's stand-in, never a blank square.
  if (Image* image = icon.Get(); image && item.sprite) image->sprite = item.sprite;
}

SPINNER_REGISTER_COMPONENT(ItemView)

}  // namespace Pexwick::MoreAppsPage
