// Paints the loaded scenes each frame: first the world (sprites, particles)
// through the main camera (no camera, no world), ordered by sorting order and then by hierarchy
// order, then every canvas by its sorting order, each drawing its interface
// in hierarchy order, clipped by the masks above it. Only switched-on
// objects and enabled components are drawn. Knows no component kinds: the drawers in drawers/ do.
#pragma once
#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/render/ComponentDrawer.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"

class GameObject;

class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);

  // Clears to `background` and draws every loaded scene into the current target.
  void Draw(Color background = {0.07f, 0.08f, 0.12f, 1});
  TextureCache& textures() { return textures_; }
  TextCache& texts() { return texts_; }

 private:
  struct Item {
    int order = 0;
    int sequence = 0;  // hierarchy order, for ties
    Component* component = nullptr;
    ComponentDrawer* drawer = nullptr;
    std::optional<Rect> clip;  // screen pixels, from the masks above
  };
  struct CanvasLayer {
    Item canvas;
    std::vector<Item> items;
  };
  void Collect(GameObject& object, int canvasIndex, std::optional<Rect> clip);
  void DrawWorld();
  void DrawItem(const Item& item);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  DrawContext ctx_;
  int sequence_ = 0;
  std::vector<Item> world_;
  std::vector<CanvasLayer> canvases_;
};
