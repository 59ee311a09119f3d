/*
 * Fits its menu to its anchors in Awake, reads the open state from the animator, and offers
 * operations that switch off its own object or one found by name.
 */
#include "menus/Menu.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

SPINNER_REGISTER_COMPONENT(Menu)

void Menu::Reflect(TypeBuilder<Menu>& t) {
  t.Op("ResetObject", &Menu::ResetObject).Op("DisableObject", &Menu::DisableObject);
}

void Menu::Awake() {
  _animtor.Reset(gameObject()->GetComponent<Animator>());
  // Zero corner offsets: the menu covers exactly what its anchors span.
  if (auto& rect = gameObject()->rect) {
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {0, 0};
  }
}

// Relies on Awake having filled _animtor; without an animator the menu counts as closed.
bool Menu::IsOpen() const { return _animtor && _animtor->GetBool("IsOpen"); }

void Menu::IsOpen(bool) {}

void Menu::ResetObject() { gameObject()->SetActive(false); }

void Menu::DisableObject(std::string objectName) {
  GameObject* object = FindObject(objectName);
  if (object && object->activeSelf()) object->SetActive(false);
}
