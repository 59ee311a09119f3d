/*
 * Polls the pop-ups each frame and acts only when the answer changes: Cover switches off the
 * graphics under the covered objects and keeps them in hidden_, and Uncover switches those same
 * ones on again. covering_ records which of the two ran last. OnDisable uncovers as well, since no
 * Update would follow to bring the graphics back.
 */
#include "menus/CoveredByPopUps.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SettingCodec.h"
#include "platform/ui/Graphic.h"

namespace {

bool IsOpen(const GameObject& popUp) {
  if (!popUp.activeSelf()) return false;
  const Animator* animator = popUp.GetComponent<Animator>();
  // Without the parameter there is no closing phase to detect, so the pop-up counts as open until
  // it is switched off.
  if (!animator || animator->controller.ParameterIndex("IsOpen") < 0) return true;
  return animator->GetBool("IsOpen");
}

void CollectShown(GameObject& object, std::vector<Handle<Graphic>>& out) {
  // Only the graphic's own switch is tested, so graphics on inactive objects are collected too and
  // stay hidden if their object is activated meanwhile.
  for (auto& component : object.components())
    if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->enabled()) out.emplace_back(graphic);
  for (auto& child : object.children()) CollectShown(*child, out);
}

}  // namespace

SPINNER_REGISTER_COMPONENT(CoveredByPopUps)

void CoveredByPopUps::Reflect(TypeBuilder<CoveredByPopUps>& t) {
  t.Setting("popUps", &CoveredByPopUps::popUps).Setting("covered", &CoveredByPopUps::covered);
}

void CoveredByPopUps::Update() {
  const bool open = AnyPopUpOpen();
  if (open && !covering_) Cover();
  if (!open && covering_) Uncover();
}

void CoveredByPopUps::OnDisable() {
  if (covering_) Uncover();
}

bool CoveredByPopUps::AnyPopUpOpen() const {
  if (!popUps) return false;
  for (auto& popUp : popUps->children())
    if (IsOpen(*popUp)) return true;
  return false;
}

// Only what was shown is hidden, and only that is shown again, so the
// controls' own switches (a graphic the game turned off) are left as they are.
void CoveredByPopUps::Cover() {
  covering_ = true;
  hidden_.clear();
  for (auto& object : covered)
    if (object) CollectShown(*object, hidden_);
  for (auto& graphic : hidden_) graphic->SetEnabled(false);
}

void CoveredByPopUps::Uncover() {
  covering_ = false;
  // A graphic may have been destroyed while it was covered, so each handle is tested before use.
  for (auto& graphic : hidden_)
    if (graphic) graphic->SetEnabled(true);
  hidden_.clear();
}
