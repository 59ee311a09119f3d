/*
 * Reads the built-in app entries from scene data and registers the component that holds them for
 * MoreAppsHandler.
 */
#include "promo/ItemLoader.h"

bool SettingCodec<Pexwick::MoreAppsPage::ItemElement>::Read(const json& j, Pexwick::MoreAppsPage::ItemElement& out,
                                                            LoadContext& ctx, std::string& err) {
  if (!j.is_object()) return err = "expected {\"AppIcon\", \"AppName\", \"AppId\"}", false;
  // Cleared first, so a key missing from the JSON leaves its field empty instead of keeping an
  // earlier value. A key that is present but rejected by its own codec fails the entire entry.
  out = {};
  if (j.contains("AppIcon") && !SettingCodec<SpriteRef>::Read(j["AppIcon"], out.AppIcon, ctx, err)) return false;
  if (j.contains("AppName") && !SettingCodec<std::string>::Read(j["AppName"], out.AppName, ctx, err)) return false;
  if (j.contains("AppId") && !SettingCodec<std::string>::Read(j["AppId"], out.AppId, ctx, err)) return false;
  return true;
}

namespace Pexwick::MoreAppsPage {

void ItemLoader::Reflect(TypeBuilder<ItemLoader>& t) {
  t.Setting("AndroidApps", &ItemLoader::AndroidApps).Setting("IosApps", &ItemLoader::IosApps);
}

SPINNER_REGISTER_COMPONENT(ItemLoader)

}  // namespace Pexwick::MoreAppsPage
