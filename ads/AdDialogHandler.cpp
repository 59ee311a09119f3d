/*
 * Opens and closes the ad dialog in two coroutines, which the helper methods start by name. Both
 * work through the same scene references, look each object up at the moment of use and skip it
 * when there is none. Opening stops the buttons, waits, shows the dialog and then hides the
 * banner; closing shrinks the dialog away and ends by bringing the banner back. Which banner is
 * meant depends on a stored preference, read anew at every show or hide.
 */
#include "ads/AdDialogHandler.h"

#include "ads/ClickedDetactorAds.h"
#include "ads/NetworkBAds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "progress/PrefKeys.h"

SPINNER_REGISTER_COMPONENT(AdDialogHandler)

namespace {
// Only the exact text "YES" selects the promotion banner; any other value, "yes" included, leads
// to network B.
bool PromotionBannerInstead() { return PlayerPrefs::GetString(PrefKeys::CanShowPromotionBanner) == "YES"; }
}  // namespace

void AdDialogHandler::Reflect(TypeBuilder<AdDialogHandler>& t) {
  t.Setting("Buttons", &AdDialogHandler::Buttons)
      .Setting("mainBanner", &AdDialogHandler::mainBanner)
      .Setting("adDialog", &AdDialogHandler::adDialog)
      .Op("ShowAdDialogHelper", &AdDialogHandler::ShowAdDialogHelper)
      .Op("HideAdDialogHelper", &AdDialogHandler::HideAdDialogHelper)
      .Routine("ShowAdDialog", &AdDialogHandler::ShowAdDialog)
      .Routine("HideAdDialog", &AdDialogHandler::HideAdDialog)
      .Op("DisableAllButtons", &AdDialogHandler::DisableAllButtons)
      .Op("EnableAllButons", &AdDialogHandler::EnableAllButons)
      .Op("ShowBanner", &AdDialogHandler::ShowBanner)
      .Op("DestroyBanner", &AdDialogHandler::DestroyBanner);
}

void AdDialogHandler::ShowAdDialogHelper() { StartCoroutine("ShowAdDialog"); }
void AdDialogHandler::HideAdDialogHelper() { StartCoroutine("HideAdDialog"); }

Routine AdDialogHandler::ShowAdDialog() {
  // Comes before the wait, so that the buttons do not react during the second in which the dialog
  // is not yet up.
  DisableAllButtons();
  co_await WaitForSeconds{kShowDelay};
  if (GameObject* dialog = adDialog.Get()) dialog->SetActive(true);
  DestroyBanner();
}

Routine AdDialogHandler::HideAdDialog() {
  EnableAllButons();
  if (GameObject* dialog = adDialog.Get())
    if (GameObject* body = dialog->GetChild(0))
      Tween::Scale(*body, {0, 0, 1}, kHideSeconds).SetEase(Ease::Linear).SetLoops(1, LoopType::None);
  // Waits exactly as long as the shrink runs; a shorter wait would switch the dialog off in
  // mid-animation.
  co_await WaitForSeconds{kHideSeconds};
  if (GameObject* dialog = adDialog.Get()) dialog->SetActive(false);
  ShowBanner();
}

void AdDialogHandler::SetButtonsReacting(bool reacting) {
  for (auto& ref : Buttons) {
    GameObject* button = ref.Get();
    if (!button) continue;
    if (auto* collider = button->GetComponent<BoxCollider2D>()) collider->SetEnabled(reacting);
    if (auto* detector = button->GetComponent<ClickedDetactorAds>()) detector->SetEnabled(reacting);
  }
}

void AdDialogHandler::DisableAllButtons() {
  Log::Error("make Sound And play button disbale");
  SetButtonsReacting(false);
}

void AdDialogHandler::EnableAllButons() {
  Log::Error("make Sound And play button enable");
  SetButtonsReacting(true);
}

void AdDialogHandler::DestroyBanner() {
  if (PromotionBannerInstead()) {
    Log::Info("cross");
    if (GameObject* banner = mainBanner.Get()) banner->SetActive(false);
    return;
  }
  // Network B's banner is only hidden here. ShowBanner requests a new one, and that request
  // destroys the hidden one.
  NetworkBAds::HideBanner();
}

void AdDialogHandler::ShowBanner() {
  if (PromotionBannerInstead()) {
    if (GameObject* banner = mainBanner.Get()) banner->SetActive(true);
    return;
  }
  NetworkBAds::RequestBanner();
}
