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
  SpriteRef AppIcon;
  std::string AppName;
  std::string AppId;
};

class ItemLoader : public Component {
  SPINNER_COMPONENT(ItemLoader)

 public:
  std::vector<ItemElement> AndroidApps;
  std::vector<ItemElement> IosApps;
};

}  // namespace Pexwick::MoreAppsPage

// Scene data: {"AppIcon": art name, "AppName": text, "AppId": text}.
template <>
struct SettingCodec<Pexwick::MoreAppsPage::ItemElement> {
  static bool Read(const json& j, Pexwick::MoreAppsPage::ItemElement& out, LoadContext& ctx, std::string& err);
};
