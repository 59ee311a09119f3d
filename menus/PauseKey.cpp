/*
 * Turns the Pause action into pausing or resuming, depending on the panel BackKey reports as
 * topmost.
 */
#include "menus/PauseKey.h"

#include "menus/BackKey.h"
#include "menus/BackKeyClose.h"
#include "platform/input/InputActions.h"

SPINNER_REGISTER_COMPONENT(PauseKey)

void PauseKey::Reflect(TypeBuilder<PauseKey>& t) {
  t.Setting("onPause", &PauseKey::onPause).Setting("pausePanel", &PauseKey::pausePanel);
}

void PauseKey::Update() {
  if (!InputActions::Down(InputAction::Pause)) return;
  BackKeyClose* top = BackKey::TopMostOpen();
  if (!top) return onPause.Invoke(gameObject());
  // Only the topmost panel is compared, so another panel above the pause pop-up blocks the resume.
  if (pausePanel && top->gameObject() == pausePanel.Get()) top->Close();
}
