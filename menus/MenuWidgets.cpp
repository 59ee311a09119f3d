#include "menus/MenuWidgets.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/graphics/ParticleSystem.h"

// The interface and animation toolkits are joined here as they arrive; until
// then these helpers leave the objects as they are.
namespace MenuWidgets {

namespace {
Animator* AnimatorOf(const GameObject* object) { return object ? object->GetComponent<Animator>() : nullptr; }
}  // namespace

void SetAnimatorBool(GameObject* object, const char* parameter, bool value) {
  if (Animator* animator = AnimatorOf(object)) animator->SetBool(parameter, value);
}

bool GetAnimatorBool(const GameObject* object, const char* parameter) {
  Animator* animator = AnimatorOf(object);
  return animator && animator->GetBool(parameter);
}

bool HasAnimator(const GameObject* object) { return AnimatorOf(object) != nullptr; }

void PlayAnimatorState(GameObject* object, const char* state) {
  if (Animator* animator = AnimatorOf(object)) animator->Play(state);
}

void PlayParticlesNamed(std::string_view objectName) {
  if (GameObject* object = FindObject(objectName))
    if (auto* particles = object->GetComponent<ParticleSystem>()) particles->Play();
}

void SetText(GameObject*, const std::string&) {}
void SetImageEnabled(GameObject*, bool) {}
bool ImageEnabled(const GameObject*) { return false; }
void SetImageFill(GameObject*, float) {}

}  // namespace MenuWidgets
