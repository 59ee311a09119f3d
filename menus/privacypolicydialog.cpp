/*
 * Shows the privacy dialog once per run and makes the buttons behind it non-interactable
 * meanwhile. The class-wide flag in SplashScene remembers the showing across scene loads, and
 * PopUpTurns holds the dialog's turn among the screens that open by themselves. Start takes the
 * turn; cross_btn reverses the button changes and gives the turn back.
 */
#include "menus/privacypolicydialog.h"

#include "ads/AdsIds.h"
#include "menus/SplashScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/SettingCodec.h"
#include "platform/device/Application.h"
#include "platform/ui/Button.h"
#include "progress/PopUpTurns.h"
#include "sound/SoundManager.h"

namespace {
// Empty references and objects without a Button are passed over.
void SetButtons(const std::vector<ObjectRef>& objects, bool on) {
  for (const auto& object : objects)
    if (Button* button = object ? object->GetComponent<Button>() : nullptr) button->interactable = on;
}
}  // namespace

SPINNER_REGISTER_COMPONENT(privacypolicydialog)

void privacypolicydialog::Reflect(TypeBuilder<privacypolicydialog>& t) {
  t.Setting("obj", &privacypolicydialog::obj)
      .Setting("listofbtn_false", &privacypolicydialog::listofbtn_false)
      .Setting("listofbtn_pp", &privacypolicydialog::listofbtn_pp)
      .Op("cross_btn", &privacypolicydialog::cross_btn)
      .Op("accep_tbtn", &privacypolicydialog::accep_tbtn)
      .Op("visitsite_btn", &privacypolicydialog::visitsite_btn);
}

void privacypolicydialog::Start() {
  if (SplashScene::pp_flag) {
    // Already presented in this run: no turn is taken, so none has to be given back.
    if (obj) obj->SetActive(false);
    return;
  }
  SplashScene::pp_flag = true;
  // First in line: what else opens by itself waits until the player has read it.
  PopUpTurns::Join(AutoScreen::Privacy, *this);
  if (obj) obj->SetActive(true);
  SetButtons(listofbtn_false, false);
  SetButtons(listofbtn_pp, true);
}

void privacypolicydialog::cross_btn() {
  if (obj) obj->SetActive(false);
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
  SetButtons(listofbtn_pp, false);
  SetButtons(listofbtn_false, true);
  // Given back last, when the dialog is closed and the buttons behind it work again.
  PopUpTurns::Leave(AutoScreen::Privacy);
}

void privacypolicydialog::accep_tbtn() {}

void privacypolicydialog::visitsite_btn() { Application::OpenURL(AdsIds::PrivacyPolicy); }
