// The more-apps page's built-in list, set on the handler's object: shown at
// once, before any download, and replaced by the downloaded list.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SettingCodec.h"
#include "platform/graphics/SpriteCodec.h"

namespace Pexwick::MoreAppsPage {

struct ItemElement {
  SpriteRef AppIcon;    // the art shown as the app's icon
  std::string AppName;  // the title under the icon
  std::string AppId;    // the store id the entry's button opens
};

class ItemLoader : public Component {
  SPINNER_COMPONENT(ItemLoader)

 public:
  std::vector<ItemElement> AndroidApps;  // the built-in list this game shows
  std::vector<ItemElement> IosApps;      // kept from the scene data; no view reads it
};

}  // namespace Pexwick::MoreAppsPage

// Scene data: {"AppIcon": art name, "AppName": text, "AppId": text}.
template <>
struct SettingCodec<Pexwick::MoreAppsPage::ItemElement> {
  static bool Read(const json& j, Pexwick::MoreAppsPage::ItemElement& out, LoadContext& ctx, std::string& err);
};
