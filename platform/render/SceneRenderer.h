// Paints the loaded scenes each frame: first the world (sprites, particles)
// through the main camera (no camera, no world), ordered by sorting order and then by hierarchy
// order, then every canvas by its sorting order, each drawing its interface
// in hierarchy order, clipped by the masks above it. Only switched-on
// objects and enabled components are drawn. Knows no component kinds: the drawers in drawers/ do.
//
// Each frame is first written down as a display list. Drawing it whole suits
// a target whose pixels are lost after a present (a GPU back buffer);
// Repaint compares it with the last painted frame and paints nothing when
// they match, and on a target that keeps its pixels only what changed.
#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/ComponentDrawer.h"
#include "platform/render/DisplayList.h"
#include "platform/render/PixelPainter.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"

class GameObject;

class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);

  // Clears to `background` and draws every loaded scene into the current target.
  void Draw(Color background = kBackground);

  enum class Target { LosesPixels, KeepsPixels };
  // Draws the frame where it differs from the last one painted: all of it
  // on a target that loses its pixels, only the changed rectangles on one
  // that keeps them. Returns the rectangles painted (top-left origin): none
  // when the frame looks like the last, the whole screen after Invalidate.
  // With `pixels`, the software renderer's own surface, the drawing goes
  // straight into them where the build has a painter (see PixelPainter).
  const std::vector<SDL_Rect>& Repaint(Target target, SDL_Surface* pixels = nullptr,
                                       Color background = kBackground);
  // Writes the frame down now, as the scenes are at this moment; the next
  // Repaint paints it instead of writing one down then. A window draws the
  // scenes as the frame's drawing moment leaves them, before the end of the
  // frame loads another scene whose objects have not started yet.
  void RecordNow(Color background = kBackground);
  // Uploads (and, for a painter, reads and maps) the first of `jobs` whose art
  // is rasterised and not uploaded yet; false when there was none. For the
  // idle time of frames: the next scene's first frame then only draws.
  bool UploadAhead(const std::vector<RasterJob>& jobs);
  // The next Repaint paints everything: the target's pixels are new or lost.
  void Invalidate() { painted_ = false; }

  static constexpr Color kBackground{0.07f, 0.08f, 0.12f, 1};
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
  void Record(Color background);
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
  DisplayList frame_;      // being recorded, then painted
  DisplayList lastFrame_;  // the last one painted
  bool painted_ = false;
  std::vector<std::string> drawnScenes_;  // the scenes the last frame drew, in load order
  bool recorded_ = false;  // frame_ was written down by RecordNow
  std::unique_ptr<PixelPainter> painter_;
  std::vector<SDL_Rect> damage_;
};
