#include "menus/MenuWidgets.h"

#include "platform/core/Engine.h"
#include "platform/graphics/ParticleSystem.h"

// The interface and animation toolkits are joined here as they arrive; until
// then these helpers leave the objects as they are.
namespace MenuWidgets {

void SetAnimatorBool(GameObject*, const char*, bool) {}
bool GetAnimatorBool(const GameObject*, const char*) { return false; }
bool HasAnimator(const GameObject*) { return false; }
void PlayAnimatorState(GameObject*, const char*) {}

void PlayParticlesNamed(std::string_view objectName) {
  if (GameObject* object = FindObject(objectName))
    if (auto* particles = object->GetComponent<ParticleSystem>()) particles->Play();
}

void SetText(GameObject*, const std::string&) {}
void SetImageEnabled(GameObject*, bool) {}
bool ImageEnabled(const GameObject*) { return false; }
void SetImageFill(GameObject*, float) {}

}  // namespace MenuWidgets
