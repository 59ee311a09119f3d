// The ad dialog: while it is open the buttons behind it do not react and the
// banner is hidden (network B's, or the game's own promotion banner when the
// preference "CanShowPromotionBanner" holds "YES"). It opens 1 s after it is
// asked to; closing shrinks its first child for 0.5 s, then brings the banner back.
#pragma once
#include <vector>

#include "platform/core/Component.h"

class AdDialogHandler : public Component {
  SPINNER_COMPONENT(AdDialogHandler)

 public:
  static constexpr float kShowDelay = 1.0f;
  static constexpr float kHideSeconds = 0.5f;

  std::vector<ObjectRef> Buttons;  // buttons that must not react while the dialog is open
  ObjectRef mainBanner;            // the game's own promotion banner, shown instead of network B's when allowed
  ObjectRef adDialog;              // the dialog; its first child shrinks as it closes

  void ShowAdDialogHelper();
  void HideAdDialogHelper();
  Routine ShowAdDialog();
  Routine HideAdDialog();
  void DisableAllButtons();
  void EnableAllButons();
  void ShowBanner();
  void DestroyBanner();

 private:
  void SetButtonsReacting(bool reacting);
};
