// The scene the repaint tests draw, and the two targets they draw it on: one
// repainted frame after frame, one drawn whole each time. Drawn through the
// SDL renderer (RepaintTest.cpp) and, where the build has one, straight into
// pixels by the pixel painter (soft/RepaintIntoPixelsTest.cpp).
#pragma once
#include <functional>
#include <ostream>
#include <vector>

#include "platform/render/SceneRenderer.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/InterfaceFixture.h"
#include "tests/support/Offscreen.h"

struct DrawingWay {
  const char* name;
  bool intoPixels;      // the targets' own surfaces are painted, not drawn on by their renderers
  int framesUntilKept;  // unchanged frames before the bottom of the frame is kept as a picture; 0: never
};
inline void PrintTo(const DrawingWay& way, std::ostream* out) { *out << way.name; }

// 64x64 pixels: smooth ramps of colour, see-through towards one corner, so
// that sampling, blending and turning all show in the pixels.
inline SpriteRef Patterned() {
  std::vector<uint8_t> px;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      px.insert(px.end(), {uint8_t(x * 4), uint8_t(y * 4), uint8_t(x * y / 16), uint8_t(255 - (x + y))});
  return Sprite::Create(Texture::FromPixels("pattern", 64, 64, std::move(px)), Rect{0, 0, 64, 64}, {0.5f, 0.5f},
                        100);
}

class RepaintTest : public InterfaceTest, public ::testing::WithParamInterface<DrawingWay> {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    GameObject& canvas = MakeCanvas("Canvas");
    back_ = &MakeImage(canvas, "Back", {0, 0}, {1280, 720});
    back_->sprite = Patterned();
    turned_ = &MakeImage(canvas, "Turned", {-200, 50}, {300, 220});
    turned_->sprite = Patterned();
    turned_->color = {1, 0.8f, 0.6f, 0.7f};
    turned_->gameObject()->transform.localEulerAngles.z = 33;
    plain_ = &MakeImage(canvas, "Plain", {250, -100}, {120, 90});
    plain_->color = {0.2f, 0.9f, 0.3f, 0.5f};
    GameObject& mask = MakeRect(canvas, "Mask", {300, 150}, {200, 120});
    mask.AddComponent<RectMask2D>();
    masked_ = &MakeImage(mask, "Masked", {60, 30}, {200, 200});
    masked_->sprite = Patterned();
    masked_->gameObject()->transform.localEulerAngles.z = -20;
    label_ = MakeRect(canvas, "Label", {0, -250}, {600, 80}).AddComponent<Text>();
    label_->text = "Score 120";
    label_->fontSize = 40;
    label_->color = {1, 1, 0.5f, 0.9f};
  }

  bool IntoPixels() const { return GetParam().intoPixels; }
  int FramesUntilKept() const { return GetParam().framesUntilKept; }
  // Last among the canvas's children: drawn over the others.
  void ToTheTop(GameObject& o) {
    GameObject* canvas = o.parent();
    o.SetParent(canvas->GetChild(0));
    o.SetParent(canvas);
  }
  // One frame on both targets; the damage of the repainted one.
  std::vector<SDL_Rect> Frame() {
    Frames(1);  // the layout pass
    const auto damage =
        kept_.Repaint(SceneRenderer::Target::KeepsPixels, IntoPixels() ? keptTarget_.surface() : nullptr, kBack);
    // A new renderer each time: nothing kept from earlier frames.
    SceneRenderer whole{wholeTarget_.renderer()};
    whole.Repaint(SceneRenderer::Target::KeepsPixels, IntoPixels() ? wholeTarget_.surface() : nullptr, kBack);
    return damage;
  }
  // Pixels that differ between the two targets.
  int Differences(Rgba& firstKept, Rgba& firstWhole, Vec2& firstAt) const {
    int count = 0;
    for (int y = 0; y < 720; ++y)
      for (int x = 0; x < 1280; ++x)
        if (const Rgba a = keptTarget_.At(x, y), b = wholeTarget_.At(x, y); !(a == b)) {
          if (count++ == 0) firstKept = a, firstWhole = b, firstAt = {float(x), float(y)};
        }
    return count;
  }

  static constexpr Color kBack{0.1f, 0.1f, 0.2f, 1};
  Offscreen keptTarget_{1280, 720}, wholeTarget_{1280, 720};
  SceneRenderer kept_{keptTarget_.renderer()};
  Image *back_ = nullptr, *turned_ = nullptr, *plain_ = nullptr, *masked_ = nullptr;
  Text* label_ = nullptr;
};
