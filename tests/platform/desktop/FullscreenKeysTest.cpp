/*
 * Builds key events by hand and checks which ones IsFullscreenKey accepts: a fresh press of F11,
 * or of either Enter key with an Alt held.
 */
#include "platform/desktop/FullscreenKeys.h"

#include <gtest/gtest.h>

namespace {

SDL_Event Key(Uint32 type, SDL_Scancode code, Uint16 mod = 0, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

TEST(FullscreenKeysTest, F11AndAltEnterToggleFullscreen) {
  struct Case {
    SDL_Scancode code;
    Uint16 mod;
    Uint8 repeat;
    bool expected;
  };
  // Enter without Alt is refused, and so is a repeat of F11, or holding the key would keep
  // toggling.
  const Case cases[] = {
      {SDL_SCANCODE_F11, 0, 0, true},
      {SDL_SCANCODE_RETURN, KMOD_LALT, 0, true},
      {SDL_SCANCODE_KP_ENTER, KMOD_RALT, 0, true},
      {SDL_SCANCODE_RETURN, 0, 0, false},
      {SDL_SCANCODE_F11, 0, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsFullscreenKey(Key(SDL_KEYDOWN, c.code, c.mod, c.repeat)), c.expected) << c.code << " mod " << c.mod;
  EXPECT_FALSE(IsFullscreenKey(Key(SDL_KEYUP, SDL_SCANCODE_F11)));
}

}  // namespace
