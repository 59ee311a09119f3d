// The few things the menus ask of animators, particle effects, texts and
// images on objects found by name or path, in one place so the menu logic reads as the game's own steps.
// Every helper accepts a missing object or component and then does nothing.
#pragma once
#include <string>
#include <string_view>

class GameObject;

namespace MenuWidgets {
// Bool parameter of the object's animator ("IsOpen").
void SetAnimatorBool(GameObject* object, const char* parameter, bool value);
bool GetAnimatorBool(const GameObject* object, const char* parameter);
bool HasAnimator(const GameObject* object);
void PlayAnimatorState(GameObject* object, const char* state);
// Plays the particle effect of the active object called `objectName`, if any.
void PlayParticlesNamed(std::string_view objectName);
void SetText(GameObject* object, const std::string& text);
// The image widget's own on/off flag; the object stays as it is.
void SetImageEnabled(GameObject* object, bool enabled);
bool ImageEnabled(const GameObject* object);
}  // namespace MenuWidgets
