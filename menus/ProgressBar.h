// The boot scenes' progress bar: the image of the object "ProgressBar"
// (a filled image in the scene), and showing a fill on it.
#pragma once
#include "platform/ui/Image.h"

// Null when there is no such object or it carries no image.
Image* FindProgressBar();
void ShowFill(const Handle<Image>& bar, float fillAmount);
