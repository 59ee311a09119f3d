/*
 * Counts scene starts in a class-wide counter and opens the panel when the count reaches a
 * multiple of four, unless the stored flag is already 1.
 */
#include "menus/RateUs.h"

#include "ads/AdsIds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SettingCodec.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"

SPINNER_REGISTER_COMPONENT(RateUs)

void RateUs::Reflect(TypeBuilder<RateUs>& t) {
  t.Setting("oth", &RateUs::oth).Op("HideAllPanel", &RateUs::HideAllPanel).Op("GoingToStore", &RateUs::GoingToStore);
}

void RateUs::Start() {
  if (PlayerPrefs::GetInt(PrefKeys::RateUs) == 1) return;
  ++counter;
  Log::Info(std::to_string(counter));
  if (counter % 4 != 0) return;
  // From 1 the counts run 2, 3, 4, so the third start shows the panel; going back to 2 brings it
  // up again two starts later.
  counter = 2;
  if (oth) oth->SetActive(true);
}

void RateUs::HideAllPanel() {
  if (oth) oth->SetActive(false);
}

void RateUs::GoingToStore() {
  PlayerPrefs::SetInt(PrefKeys::RateUs, 1);
  Application::OpenURL(AdsIds::appId);
}
