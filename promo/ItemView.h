// The parts of one more-apps entry, set on the entry template: its icon, its
// name and its button.
#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "promo/ItemContainer.h"

namespace Pexwick::MoreAppsPage {

class ItemView : public Component {
  SPINNER_COMPONENT(ItemView)

 public:
  Handle<Image> icon;     // the app's icon
  Handle<Text> appName;   // the app's title
  Handle<Button> btn;     // opens the app's store page

  // Shows the entry and makes the button run its action (dropped with the entry).
  void Show(const ItemContainer& item);
};

}  // namespace Pexwick::MoreAppsPage
