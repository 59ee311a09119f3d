#include "promo/ItemView.h"

#include "platform/core/SettingCodec.h"

namespace Pexwick::MoreAppsPage {

void ItemView::Reflect(TypeBuilder<ItemView>& t) {
  t.Setting("icon", &ItemView::icon).Setting("appName", &ItemView::appName).Setting("btn", &ItemView::btn);
}

void ItemView::Show(const ItemContainer& item) {
  if (Button* button = btn.Get(); button && item.btnAction) button->onClick.AddListener(*this, item.btnAction);
  if (Text* text = appName.Get()) text->SetText(item.appName);
  if (Image* image = icon.Get()) image->sprite = item.sprite;
}

SPINNER_REGISTER_COMPONENT(ItemView)

}  // namespace Pexwick::MoreAppsPage
