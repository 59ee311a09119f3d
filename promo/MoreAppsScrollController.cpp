#include "promo/MoreAppsScrollController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SettingCodec.h"
#include "promo/ItemView.h"

namespace Pexwick::MoreAppsPage {

void MoreAppsScrollController::Reflect(TypeBuilder<MoreAppsScrollController>& t) {
  t.Setting("_itemTemplate", &MoreAppsScrollController::_itemTemplate)
      .Setting("_fitter", &MoreAppsScrollController::_fitter)
      .Op("ClearList", &MoreAppsScrollController::ClearList);
}

void MoreAppsScrollController::AddItem(const ItemContainer& itemData) {
  GameObject* fitter = _fitter.Get();
  if (!fitter) {
    Log::Error("MoreAppsScrollController: no list content (_fitter) to add \"" + itemData.appName + "\" to");
    return;
  }
  GameObject* entry = SceneLoader::InstantiatePrefab(_itemTemplate, fitter);
  ItemView* view = entry ? entry->GetComponentInChildren<ItemView>(true) : nullptr;
  if (!view) {
    Log::Error("MoreAppsScrollController: the template \"" + _itemTemplate + "\" has no ItemView");
    if (entry) Destroy(entry);
    return;
  }
  view->Show(itemData);
  entry->transform.localScale = {1, 1, 1};
  _itemCount += 1;
}

void MoreAppsScrollController::ClearList() {
  _itemCount = 0;
  GameObject* fitter = _fitter.Get();
  if (!fitter) return;
  for (const auto& child : fitter->children()) Destroy(child.get());
}

SPINNER_REGISTER_COMPONENT(MoreAppsScrollController)

}  // namespace Pexwick::MoreAppsPage
