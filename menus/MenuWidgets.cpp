#include "menus/MenuWidgets.h"

#include "platform/core/Engine.h"

// The interface and animation toolkits are joined here as they arrive; until
// then these helpers leave the objects as they are.
namespace MenuWidgets {

void SetAnimatorBool(GameObject*, const char*, bool) {}
bool GetAnimatorBool(const GameObject*, const char*) { return false; }
bool HasAnimator(const GameObject*) { return false; }
void PlayAnimatorState(GameObject*, const char*) {}

void PlayParticlesNamed(std::string_view objectName) { (void)FindObject(objectName); }

void SetText(GameObject*, const std::string&) {}
void SetImageEnabled(GameObject*, bool) {}
bool ImageEnabled(const GameObject*) { return false; }
void SetImageFill(GameObject*, float) {}

}  // namespace MenuWidgets
