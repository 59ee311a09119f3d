/*
 * Tells whether its panel counts as open, from its active state and its animator, and invokes
 * onBack on its own object when asked to close.
 */
#include "menus/BackKeyClose.h"

#include "platform/anim/Animator.h"

SPINNER_REGISTER_COMPONENT(BackKeyClose)

void BackKeyClose::Reflect(TypeBuilder<BackKeyClose>& t) {
  t.Setting("onBack", &BackKeyClose::onBack)
      .Setting("openState", &BackKeyClose::openState)
      .Setting("firstFocus", &BackKeyClose::firstFocus);
}

bool BackKeyClose::IsOpen() const {
  if (!isActiveAndEnabled()) return false;
  const Animator* animator = gameObject()->GetComponent<Animator>();
  // A named state decides alone: without an animator the panel counts as closed, and the "IsOpen"
  // parameter is not consulted.
  if (!openState.empty()) return animator && animator->IsInState(openState);
  // A pop-up playing its closing animation is leaving already.
  if (animator && animator->controller.ParameterIndex("IsOpen") >= 0) return animator->GetBool("IsOpen");
  return true;
}

void BackKeyClose::Close() { onBack.Invoke(gameObject()); }
