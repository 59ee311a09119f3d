/*
 * Builds entries from a prefab under the content object and fits that object's height to its grid.
 * AddItem and ClearList keep a count of entries, and Update works out the height from that count,
 * not from the children.
 */
#include "promo/MoreAppsScrollController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SettingCodec.h"
#include "platform/ui/GridLayoutGroup.h"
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
  // A missing prefab and one without a view both end here. An entry already made is destroyed,
  // since it would otherwise sit in the grid without being counted.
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
  // Reset before the content is looked up, so the count is 0 even when there is no content object.
  _itemCount = 0;
  GameObject* fitter = _fitter.Get();
  if (!fitter) return;
  for (const auto& child : fitter->children()) Destroy(child.get());
}

void MoreAppsScrollController::Update() {
  GameObject* fitter = _fitter.Get();
  auto* grid = fitter ? fitter->GetComponent<GridLayoutGroup>() : nullptr;
  // Equal vertical anchors are required because only then is sizeDelta.y the height itself; with
  // stretched anchors it is a difference from the parent's height.
  if (!grid || !fitter->rect || fitter->rect->anchorMin.y != fitter->rect->anchorMax.y) return;
  RectTransform& rect = *fitter->rect;
  // While the laid-out width is still 0, sizeDelta.x stands in for it.
  const float width = rect.localRect.w > 0 ? rect.localRect.w : rect.sizeDelta.x;
  int columns = 1, rows = 0;
  grid->CountCells(_itemCount, {width, 1e6f}, columns, rows);
  // An empty list takes no rows whatever CountCells gave, which leaves just the padding as height.
  if (_itemCount == 0) rows = 0;
  // Gaps lie between rows only: three rows of 100 with spacing 10 and padding 5 + 5 give 10 + 300
  // + 20 = 330.
  const float gaps = rows > 1 ? (rows - 1) * grid->spacing.y : 0.0f;
  rect.sizeDelta.y = grid->padding.top + grid->padding.bottom + rows * grid->cellSize.y + gaps;
}

SPINNER_REGISTER_COMPONENT(MoreAppsScrollController)

}  // namespace Pexwick::MoreAppsPage
