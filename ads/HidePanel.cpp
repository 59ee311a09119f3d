/*
 * Closes a panel after a short delay by restoring the camera position kept in WatchVideo, showing
 * the canvas again and switching this object off.
 */
#include "ads/HidePanel.h"

#include "ads/WatchVideo.h"
#include "platform/core/GameObject.h"
#include "platform/world/Camera.h"

SPINNER_REGISTER_COMPONENT(HidePanel)

void HidePanel::Reflect(TypeBuilder<HidePanel>& t) { t.Op("PanelOff", &HidePanel::PanelOff).Op("_delay", &HidePanel::_delay); }

void HidePanel::PanelOff() { Invoke("_delay", kCloseDelay); }

void HidePanel::_delay() {
  if (Camera* camera = Camera::main()) camera->gameObject()->SetWorldPosition(WatchVideo::initialCamerPosition);
  WatchVideo::ShowCanvasAgain();
  gameObject()->SetActive(false);
}
