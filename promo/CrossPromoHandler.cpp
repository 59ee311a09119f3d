#include "promo/CrossPromoHandler.h"

#include "platform/core/ActivationCause.h"
#include "platform/core/Random.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "promo/StoreLinks.h"

namespace Pexwick {

void CrossPromoHandler::OnEnable() {
  // Back from under a panel with an app showing: its turn goes on, nothing starts over.
  if (ActivationCause::Restoring() && _currentDesc) {
    StartCoroutine(resumeUI(), "updateUI");
    return;
  }
  const bool online = Application::internetReachable();
  if (online) PlayerPrefs::SetInt(GatePreference(), 1);
  if (PlayerPrefs::GetInt(GatePreference()) != 1) return;
  PromoCache cache = Cache();
  if (cache.ConfigFileExists()) {
    loadConfig();
    // Without one, a damaged file's fresh download shows the apps when it comes.
    if (_currentDesc) StartCoroutine(updateUI(false), "updateUI");
  } else if (online) {
    checkForUpdates();
  }
  Info("data path: " + cache.GetSettingsFilePath());
}

void CrossPromoHandler::GoToLink() { Application::OpenURL(MarketLink(link)); }

Routine CrossPromoHandler::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    Error("desciptor is NULL");
    co_return;
  }
  // Re-read every pass: a newer descriptor may arrive while an icon downloads.
  for (int i = 0; _currentDesc && i < _currentDesc->AppsCount; ++i) {
    if (Cache().IconExists(i) && !forceReplace) continue;
    if (IconFailedInThisRun(i)) continue;
    RoutineWithData<bool> cd(*this, [this, i](auto slot) { return downloadImage(i, slot); });
    co_await cd.routine;
    if (cd.result() != true) Error("Failded to load image");
  }
  ShowPickedApp();
  if (!forceReplace && !UpdatesChecked() && Application::internetReachable()) checkForUpdates();
  co_await WaitForSeconds{kTurnSeconds};
  StartCoroutine(updateUI(false), "updateUI");
}

// The wait the hide cut short, then the rotation as before.
Routine CrossPromoHandler::resumeUI() {
  co_await WaitForSeconds{kTurnSeconds};
  StartCoroutine(updateUI(false), "updateUI");
}

void CrossPromoHandler::ShowPickedApp() {
  const int count = _currentDesc ? static_cast<int>(_currentDesc->Items.size()) : 0;
  if (count > 0) {
    randomNumberofApps = Random::Range(0, count);
    PickApp(randomNumberofApps);
  }
  if (!img) return;
  if (Image* image = PromoImage.Get()) image->sprite = img;
  if (Text* name = PromoTitle.Get()) name->SetText(title);
  link = id;
}

// The name goes with the id: the view never names one app and opens another.
void CrossPromoHandler::PickId(int index) {
  id = _currentDesc->Items[index].Id;
  title = _currentDesc->Items[index].AppTitle;
}

void CrossPromoHandler::PickSprite(int index) { img = Cache().GetSprite(index); }

}  // namespace Pexwick
