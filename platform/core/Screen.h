// The screen (window) size in pixels, as the front end reports it.
#pragma once
#include "platform/core/StaticReset.h"

struct Screen {
  SPINNER_CLASS_WIDE(int, width, 1280);
  SPINNER_CLASS_WIDE(int, height, 720);
  SPINNER_CLASS_WIDE(float, dpi, 96);
  // Asked by the game: keep the display from dimming or sleeping while it runs.
  SPINNER_CLASS_WIDE(bool, keepAwake, false);
};
