/*
 * Looks up a component on the given object at each call and acts on it only if it is there.
 * Nothing is remembered between calls, so an object may gain or lose its component at any time.
 * The setters stay silent about a missing target; callers that want it logged use FindOrLog first.
 */
#include "menus/MenuWidgets.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace MenuWidgets {

namespace {
Animator* AnimatorOf(const GameObject* object) { return object ? object->GetComponent<Animator>() : nullptr; }
}  // namespace

void SetAnimatorBool(GameObject* object, const char* parameter, bool value) {
  if (Animator* animator = AnimatorOf(object)) animator->SetBool(parameter, value);
}

// A missing animator reads as false, just like a parameter that is off; HasAnimator tells the two
// apart.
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

void SetText(GameObject* object, const std::string& text) {
  if (Text* widget = object ? object->GetComponent<Text>() : nullptr) widget->SetText(text);
}

void SetImageEnabled(GameObject* object, bool enabled) {
  if (Image* image = object ? object->GetComponent<Image>() : nullptr) image->SetEnabled(enabled);
}

// False means either a disabled image or none at all.
bool ImageEnabled(const GameObject* object) {
  Image* image = object ? object->GetComponent<Image>() : nullptr;
  return image && image->enabled();
}

}  // namespace MenuWidgets
