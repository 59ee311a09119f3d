// The screen (window) size in pixels, as the front end reports it.
#pragma once

struct Screen {
  static inline int width = 1280;
  static inline int height = 720;
  static inline float dpi = 96;
  // Asked by the game: keep the display from dimming or sleeping while it runs.
  static inline bool keepAwake = false;
  static void Reset() { width = 1280, height = 720, dpi = 96, keepAwake = false; }
};
