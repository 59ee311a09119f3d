/*
 * Fills the more-apps list from the scene's built-in entries, then from the cached descriptor, and
 * looks for a newer one. Awake runs the built-in step first, then either starts updateUI on the
 * cache or, with no cache file, checks for updates at once. updateUI replaces the list as icons
 * become ready and afterwards starts the update check if it is still due. Descriptor items and
 * cached icons share one index, so the two must stay in step.
 */
#include "promo/MoreAppsHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/SettingCodec.h"
#include "platform/device/Application.h"
#include "promo/ItemLoader.h"
#include "promo/StoreLinks.h"

using Pexwick::MoreAppsPage::ItemLoader;
using Pexwick::MoreAppsPage::MoreAppsScrollController;

void MoreAppsHandler::Reflect(TypeBuilder<MoreAppsHandler>& t) {
  Pexwick::ReflectPromoSettings(t);
  t.Setting("_moreAppsBtn", &MoreAppsHandler::_moreAppsBtn)
      .Setting("_scrollController", &MoreAppsHandler::_scrollController)
      .Setting("storeUrl", &MoreAppsHandler::storeUrl)
      .Op("loadStaticItems", &MoreAppsHandler::loadStaticItems);
}

void MoreAppsHandler::Awake() {
  // Hidden before loadStaticItems, which may show it again straight away.
  ShowMoreAppsButton(false);
  loadStaticItems();
  Pexwick::PromoCache cache = Cache();
  if (cache.ConfigFileExists()) {
    loadConfig();
    // Without one, a damaged file's fresh download lists the apps when it comes.
    if (_currentDesc) StartCoroutine(updateUI(false), "updateUI");
  } else {
    checkForUpdates();
  }
  Info("data path: " + cache.GetSettingsFilePath());
}

void MoreAppsHandler::loadStaticItems() {
  auto* loader = gameObject()->GetComponent<ItemLoader>();
  if (!loader) return;
  if (MoreAppsScrollController* list = List()) {
    for (const auto& app : loader->AndroidApps) {
      if (app.AppId == Application::identifier()) continue;
      list->AddItem({app.AppIcon, app.AppName, getBtnAction(app.AppId)});
    }
    if (list->ItemCount() > 0) ShowMoreAppsButton(true);
  }
  // The loader is needed only for this one pass. It goes even when no list was found, and the
  // entries' actions hold their own URLs, so they outlive it.
  StartCoroutine(DestroyLater(Handle<Component>(loader), 0.1f), "DestroyLater");
}

// The URL is built now and captured by value, so the action needs neither this handler nor the
// current storeUrl when it runs.
std::function<void()> MoreAppsHandler::getBtnAction(const std::string& id) const {
  return [url = Pexwick::StoreWebLink(storeUrl, id)] { Application::OpenURL(url); };
}

Routine MoreAppsHandler::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    Error("desciptor is NULL");
    co_return;
  }
  bool cleared = false;
  // Re-read every pass: a newer descriptor may arrive while an icon downloads.
  for (int i = 0; _currentDesc && i < _currentDesc->AppsCount; ++i) {
    if (!Cache().IconExists(i) || forceReplace) {
      // Skipping leaves the app out of this pass, just as a failed download below does.
      if (IconFailedInThisRun(i)) continue;
      Pexwick::RoutineWithData<bool> cd(*this, [this, i](auto slot) { return downloadImage(i, slot); });
      co_await cd.routine;
      if (cd.result() != true) {
        Error("Failded to load image");
        continue;
      }
    }
    MoreAppsScrollController* list = List();
    // The download suspends this routine, and the descriptor may be replaced meanwhile: with i = 4
    // and a new count of 3, Items[4] would be out of range.
    if (!list || !_currentDesc || i >= _currentDesc->AppsCount) break;
    // The old entries stay until the first icon is ready, so the page isn't emptied during a
    // download, and they remain if no icon can be had.
    if (!cleared) {
      list->ClearList();
      cleared = true;
    }
    const Pexwick::AppItem& item = _currentDesc->Items[i];
    if (item.Id != Application::identifier())
      list->AddItem({Cache().GetSprite(i), item.AppTitle, getBtnAction(item.Id)});
  }
  if (MoreAppsScrollController* list = List(); list && list->ItemCount() > 0) ShowMoreAppsButton(true);
  if (!forceReplace && !UpdatesChecked()) checkForUpdates();
}

MoreAppsScrollController* MoreAppsHandler::List() {
  if (!_scrollController) _scrollController.Reset(gameObject()->GetComponentInChildren<MoreAppsScrollController>(true));
  return _scrollController.Get();
}

void MoreAppsHandler::ShowMoreAppsButton(bool show) {
  if (Button* button = _moreAppsBtn.Get()) button->gameObject()->SetActive(show);
}

Routine MoreAppsHandler::DestroyLater(Handle<Component> component, float seconds) {
  co_await WaitForSeconds{seconds};
  // The handle is read again after the wait, since the component may have been destroyed in the
  // meantime.
  if (Component* c = component.Get()) Engine::Get().Destroy(c);
}

SPINNER_REGISTER_COMPONENT(MoreAppsHandler)
