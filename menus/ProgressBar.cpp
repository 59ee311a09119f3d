/*
 * Finds the loading bar's image by object name and sets its fill, ignoring an empty handle.
 */
#include "menus/ProgressBar.h"

#include "platform/core/Engine.h"

Image* FindProgressBar() {
  GameObject* object = FindObject("ProgressBar");
  return object ? object->GetComponent<Image>() : nullptr;
}

void ShowFill(const Handle<Image>& bar, float fillAmount) {
  if (bar) bar->fillAmount = fillAmount;
}
