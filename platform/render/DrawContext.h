// What a drawer needs to paint one component: the renderer, the texture and
// text caches, the screen size and the world's view. Screen positions are
// pixels with the origin at the lower-left corner, as the engine uses them.
#pragma once
#include <SDL.h>

#include "platform/core/Math.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"
#include "platform/render/WorldView.h"

struct DrawContext {
  SDL_Renderer* renderer = nullptr;
  TextureCache* textures = nullptr;
  TextCache* texts = nullptr;
  int screenWidth = 0;
  int screenHeight = 0;
  WorldView world;

  SDL_FPoint ToSdl(Vec2 screen) const { return {screen.x, float(screenHeight) - screen.y}; }
};

inline SDL_Color ToSdlColor(Color c) {
  auto byte = [](float v) { return Uint8(Clamp01(v) * 255.f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
