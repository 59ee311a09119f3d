#include "menus/ProgressBar.h"

#include "platform/core/Engine.h"

Image* FindProgressBar() {
  GameObject* object = FindObject("ProgressBar");
  Image* bar = object ? object->GetComponent<Image>() : nullptr;
  if (bar) bar->type = Image::ImageType::Filled;
  return bar;
}

void ShowFill(const Handle<Image>& bar, float fillAmount) {
  if (bar) bar->fillAmount = fillAmount;
}
