// The more-apps page: a scrolling list of all the maker's apps with icon and
// name, each opening the app's page on the store's web site, and a button that
// opens the page once the list has entries. Starts once, when created: the
// built-in list first, then the cached one, then a newer download.
#pragma once
#include <functional>
#include <string>

#include "platform/core/StaticReset.h"
#include "platform/ui/Button.h"
#include "promo/ItemContainer.h"
#include "promo/MoreAppsScrollController.h"
#include "promo/PromoHandler.h"

class MoreAppsHandler : public Pexwick::PromoHandler {
  SPINNER_COMPONENT(MoreAppsHandler)

 public:
  using ItemContainer = Pexwick::MoreAppsPage::ItemContainer;

  SPINNER_CLASS_WIDE(bool, _updatesChecked, false);

  Handle<Button> _moreAppsBtn;  // opens the page; hidden until the list has entries
  // The list; when not set, the first one on this object or below it.
  Handle<Pexwick::MoreAppsPage::MoreAppsScrollController> _scrollController;
  // The store's app-details web page; the app's id goes in its query key "id".
  std::string storeUrl = "https://play.google.com/store/apps/details";

  void Awake() override;  // M
  void loadStaticItems();  // S
  std::function<void()> getBtnAction(const std::string& id) const;
  // U': refills the list from the cache, downloading missing icons.
  Routine updateUI(bool forceReplace) override;
  Routine updateMoreAppsPage(std::string responseJson) { return updateDescriptor(std::move(responseJson)); }

 protected:
  const Pexwick::PromoKind& Kind() const override { return Pexwick::kMoreApps; }
  bool& UpdatesChecked() const override { return _updatesChecked; }
  bool IconsNeedConnection() const override { return false; }

 private:
  Pexwick::MoreAppsPage::MoreAppsScrollController* List();
  void ShowMoreAppsButton(bool show);
  Routine DestroyLater(Handle<Component> component, float seconds);
};
