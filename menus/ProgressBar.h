// The boot scenes' progress bar: the image of the object "ProgressBar",
// always drawn as a horizontal fill, since showing a fill is its only job.
#pragma once
#include "platform/ui/Image.h"

// Null when there is no such object or it carries no image.
Image* FindProgressBar();
void ShowFill(const Handle<Image>& bar, float fillAmount);
