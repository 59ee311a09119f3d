// The more-apps page's list: entries made from a template prefab, as children
// of the list's content object inside the scroll view.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "promo/ItemContainer.h"

namespace Pexwick::MoreAppsPage {

class MoreAppsScrollController : public Component {
  SPINNER_COMPONENT(MoreAppsScrollController)

 public:
  std::string _itemTemplate = "MoreAppsItem";  // prefab of one entry, carrying an ItemView
  ObjectRef _fitter;                           // the list content; entries are its children

  void AddItem(const ItemContainer& itemData);
  void ClearList();
  int ItemCount() const { return _itemCount; }

  // Keeps the content's height fitted to its grid of entries, so that the
  // scroll view reaches the last one.
  void Update() override;

 private:
  int _itemCount = 0;
};

}  // namespace Pexwick::MoreAppsPage
