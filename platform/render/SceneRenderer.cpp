/*
 * Turns the loaded scenes into a display list and puts that list on screen. Recording walks the
 * object trees depth first, sorts what it found into world items and canvases, and lets the
 * component drawers write into frame_ through ctx_. Draw plays the list at once, while Repaint
 * compares it with lastFrame_ to find what to paint and then swaps the two. RecordNow only moves
 * the recording earlier; the next Repaint uses it up. Recording refills the shared item lists and
 * frame_, so a list not yet painted is lost when another is recorded.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Damage.h"

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), texts_(renderer) {
  ctx_.renderer = renderer;
  ctx_.textures = &textures_;
  ctx_.texts = &texts_;
  // The swap in Repaint exchanges the contents of the two lists, not their addresses, so this
  // pointer stays on the list being recorded.
  ctx_.list = &frame_;
}

void SceneRenderer::Draw(Color background) {
  Record(background);
  frame_.Play(renderer_);
}

void SceneRenderer::RecordNow(Color background) {
  Record(background);
  recorded_ = true;
}

const std::vector<SDL_Rect>& SceneRenderer::Repaint(Target target, SDL_Surface* pixels, Color background) {
  if (!recorded_) Record(background);
  recorded_ = false;
  const SDL_Rect whole{0, 0, frame_.width(), frame_.height()};
  // With nothing painted yet, or after Invalidate, lastFrame_ says nothing about the target's
  // pixels, so the whole screen counts as changed.
  damage_ = painted_ ? Damage::Between(lastFrame_, frame_) : std::vector<SDL_Rect>{whole};
  // One changed rectangle is enough to repaint everything here, because the pixels around it did
  // not survive the present.
  if (target == Target::LosesPixels && !damage_.empty()) damage_ = {whole};
  if (pixels && PixelPainter::Suits(pixels)) {  // never without a painter in the build
    if (!painter_) painter_ = PixelPainter::Make(renderer_);
    painter_->Paint(frame_, pixels, damage_);
  } else if (target == Target::LosesPixels) {
    if (!damage_.empty()) frame_.Play(renderer_);
  } else {
    for (const SDL_Rect& r : damage_) frame_.Play(renderer_, r);
  }
  // Must follow the painting: the list just played becomes the one to compare with next time, and
  // the older one is recorded over.
  std::swap(lastFrame_, frame_);
  painted_ = true;
  return damage_;
}

bool SceneRenderer::UploadAhead(const std::vector<RasterJob>& jobs) {
  // Stops after the first upload, so one call costs at most one texture and the caller can spread
  // the jobs over several idle moments.
  for (const RasterJob& job : jobs)
    if (SDL_Texture* texture = textures_.UploadAhead(job)) {
      if (painter_) painter_->ReadAndMap(texture);
      return true;
    }
  return false;
}

void SceneRenderer::Record(Color background) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  ctx_.screenWidth = w, ctx_.screenHeight = h;
  frame_.Begin(w, h);
  const auto view = WorldView::FromMainCamera();
  if (view) ctx_.world = *view;
  frame_.Clear(ToSdlColor(background));

  world_.clear();
  canvases_.clear();
  sequence_ = 0;
  std::vector<std::string> scenes;
  for (Scene* scene : Engine::Get().LoadedScenes()) {
    scenes.push_back(scene->name);
    for (auto& root : scene->roots) Collect(*root, -1, std::nullopt);
  }
  // Names are compared in load order, so a changed order counts as a scene change too. Coming from
  // an empty list, as on the first frame, is not reported.
  if (scenes != drawnScenes_) {
    if (!drawnScenes_.empty()) textures_.SceneChanged();
    drawnScenes_ = std::move(scenes);
  }

  // The sequence number settles equal orders. std::sort may reorder ties, so without it
  // overlapping items of the same order could change places between frames.
  auto byOrder = [](const Item& a, const Item& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  };
  if (view) {
    std::sort(world_.begin(), world_.end(), byOrder);
    DrawWorld();
  }
  std::sort(canvases_.begin(), canvases_.end(),
            [&](const CanvasLayer& a, const CanvasLayer& b) { return byOrder(a.canvas, b.canvas); });
  for (const CanvasLayer& layer : canvases_) {
    DrawItem(layer.canvas);
    for (const Item& item : layer.items) DrawItem(item);
  }
  // The caches age their entries here, so this has to come after the drawers have asked for what
  // this frame uses.
  textures_.EndFrame();
  texts_.EndFrame();
}

// Depth first, in child order. A canvas inside a canvas joins its parent's
// layer: it is drawn where it sits among its siblings.
void SceneRenderer::Collect(GameObject& object, int canvasIndex, std::optional<Rect> clip) {
  // Returning here drops the whole subtree, since children are reached only through their parent.
  if (!object.activeSelf() || object.IsDestroyed()) return;
  std::optional<Rect> childClip = clip;
  for (auto& c : object.components()) {
    if (c->IsDestroyed() || !c->enabled()) continue;
    ComponentDrawer* drawer = Drawers::For(*c);
    if (!drawer) continue;
    // A mask narrows only childClip, so components on the mask's own object keep the outer clip.
    // Nested masks intersect, which keeps a child inside both.
    if (auto mask = drawer->ClipForChildren(*c)) childClip = childClip ? Intersect(*childClip, *mask) : *mask;
    Item item{drawer->SortingOrder(*c), sequence_++, c.get(), drawer, clip};
    switch (drawer->layer()) {
      case DrawLayer::World: world_.push_back(item); break;
      case DrawLayer::Canvas:
        if (canvasIndex < 0) {
          canvases_.push_back({item, {}});
          // Held by value, so it reaches the later components of this object and its children but
          // not its siblings. An index also survives canvases_ growing, which a pointer into it
          // would not.
          canvasIndex = int(canvases_.size()) - 1;
        } else {
          canvases_[size_t(canvasIndex)].items.push_back(item);
        }
        break;
      case DrawLayer::Interface:
        // The interface needs a canvas to lay it out; outside one it is not drawn.
        if (canvasIndex >= 0) canvases_[size_t(canvasIndex)].items.push_back(item);
        break;
    }
  }
  for (size_t i = 0; i < object.childCount(); ++i) Collect(*object.GetChild(i), canvasIndex, childClip);
}

// A camera with a forced aspect leaves bars that the world must not spill into.
void SceneRenderer::DrawWorld() {
  const Rect& v = ctx_.world.viewport;
  // The viewport's y counts from the bottom, SDL's from the top: on a screen 1000 high, y = 100
  // and h = 700 give a top of 200.
  const SDL_Rect clip{int(v.x), ctx_.screenHeight - int(v.y + v.h), int(v.w), int(v.h)};
  const bool clipped = v.w < float(ctx_.screenWidth) || v.h < float(ctx_.screenHeight);
  if (clipped) frame_.SetClip(&clip);
  for (const Item& item : world_) DrawItem(item);
  if (clipped) frame_.SetClip(nullptr);
}

void SceneRenderer::DrawItem(const Item& item) {
  if (!item.clip) return item.drawer->Draw(*item.component, ctx_);
  const Rect& r = *item.clip;
  if (r.w <= 0 || r.h <= 0) return;  // masked away entirely
  // Edges round outwards so that partly covered pixels are kept: x = 10.4 and w = 5.2 give left 10
  // and right 16, a width of 6.
  const int left = int(std::floor(r.x)), top = int(std::floor(float(ctx_.screenHeight) - r.y - r.h));
  const SDL_Rect clip{left, top, int(std::ceil(r.x + r.w)) - left,
                      int(std::ceil(float(ctx_.screenHeight) - r.y)) - top};
  frame_.SetClip(&clip);
  item.drawer->Draw(*item.component, ctx_);
  frame_.SetClip(nullptr);
}
