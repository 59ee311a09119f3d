// What a drawer needs to paint one component: the renderer, the texture and
// text caches, the screen size and the world's view. Screen positions are
// pixels with the origin at the lower-left corner, as the engine uses them.
// With a display list the drawing is written into it, to be played later;
// without one it goes straight to the renderer.
#pragma once
#include <SDL.h>

#include "platform/core/Math.h"
#include "platform/render/DisplayList.h"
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
  DisplayList* list = nullptr;

  SDL_FPoint ToSdl(Vec2 screen) const { return {screen.x, float(screenHeight) - screen.y}; }

  // Triangles in SDL's coordinates (top-left origin), textured or plain.
  void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count) const {
    if (list) return list->Geometry(texture, vertices, count);
    SDL_RenderGeometry(renderer, texture, vertices, count, nullptr, 0);
  }
  // The whole texture over `dest` (SDL's coordinates), tinted.
  void Copy(SDL_Texture* texture, const SDL_FRect& dest, SDL_Color tint) const {
    if (list) return list->Copy(texture, dest, tint);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyF(renderer, texture, nullptr, &dest);
  }
};

inline SDL_Color ToSdlColor(Color c) {
  auto byte = [](float v) { return Uint8(Clamp01(v) * 255.f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
