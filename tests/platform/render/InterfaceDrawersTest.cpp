// The interface drawers through the real layout and renderer: images in
// colour or with a sprite, fills, tint, rotation, masks, texts, and a screen
// that changes size.
#include "platform/core/Screen.h"
#include "platform/render/SceneRenderer.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/InterfaceFixture.h"
#include "tests/support/Offscreen.h"

namespace {

// Pixels read back are bytes from 0 to 255, while the colours set on images and texts are floats
// from 0 to 1.
const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

// 32x32 pixels, red on the left, blue on the right; or 64x32 all red.
SpriteRef Halves() {
  std::vector<uint8_t> px;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) px.insert(px.end(), {uint8_t(x < 16 ? 255 : 0), 0, uint8_t(x < 16 ? 0 : 255), 255});
  return Sprite::Create(Texture::FromPixels("halves", 32, 32, std::move(px)), Rect{0, 0, 32, 32}, {0.5f, 0.5f}, 100);
}
// Twice as wide as high, for the test that keeps a picture's shape.
SpriteRef Wide() {
  std::vector<uint8_t> px;
  for (int i = 0; i < 64 * 32; ++i) px.insert(px.end(), {255, 0, 0, 255});
  return Sprite::Create(Texture::FromPixels("wide", 64, 32, std::move(px)), Rect{0, 0, 64, 32}, {0.5f, 0.5f}, 100);
}

// Draws real interface objects into an offscreen picture and reads single pixels back. A test
// builds its objects, calls Draw, then probes with At or LitSpan; a change to an object shows only
// after another Draw. Rows count from the bottom, so a positive y lies above the centre.
class InterfaceDrawersTest : public InterfaceTest {
 protected:
  void Draw() {
    Frames(1);  // the layout pass
    renderer_->Draw(Color{0, 0, 0, 1});
  }
  // A pixel `at` screen pixels from the centre.
  Rgba At(Vec2 at) const { return target_->At(int(kCentre.x + at.x), int(kCentre.y + at.y)); }
  Image& Red(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
    Image& image = MakeImage(parent, name, centre, size);
    image.color = {1, 0, 0, 1};
    return image;
  }
  // The leftmost and rightmost columns with a lit pixel on a row, -1 when none.
  std::pair<int, int> LitSpan(int row) const {
    // Only red is looked at, and only above 128, so the faint edge pixels of smoothed letters do
    // not widen the span. It suits red drawing on black. The scan runs to Screen::width, which has
    // to match the target's width.
    int first = -1, last = -1;
    for (int x = 0; x < Screen::width; ++x) {
      if (target_->At(x, row).r <= 128) continue;
      if (first < 0) first = x;
      last = x;
    }
    return {first, last};
  }

  // Declared before renderer_, which is built from it: members are made in this order and
  // destroyed in reverse.
  std::unique_ptr<Offscreen> target_ = std::make_unique<Offscreen>(1280, 720);
  std::unique_ptr<SceneRenderer> renderer_ = std::make_unique<SceneRenderer>(target_->renderer());
};

TEST_F(InterfaceDrawersTest, AnImageWithoutASpriteIsARectangleOfItsColour) {
  // Centred and 200x100, so the edges lie at x = ±100 and y = ±50; the probes sit 5 pixels inside
  // or outside them.
  Red(MakeCanvas("Canvas"), "Panel", {0, 0}, {200, 100});
  Draw();
  EXPECT_EQ(At({0, 0}), kRed);
  EXPECT_EQ(At({95, 45}), kRed);
  EXPECT_EQ(At({105, 0}), kBlack);
  EXPECT_EQ(At({0, 55}), kBlack);
}

TEST_F(InterfaceDrawersTest, FilledImagesShowOnlyTheirFilledPart) {
  struct Case {
    const char* what;
    Image::FillMethod method;
    float amount;
    int origin;
    Vec2 shown, hidden;
  };
  // Each image is 200x200, reaching 100 pixels from the centre. A third from the right fills x
  // from 34 to 100, so 80 is lit and 0 is not; a quarter from the top fills y from 50 to 100, so
  // 80 is lit and 40 is not.
  const Case cases[] = {
      {"half a bar from the left", Image::FillMethod::Horizontal, 0.5f, 0, {-50, 0}, {50, 0}},
      {"a third of a bar from the right", Image::FillMethod::Horizontal, 0.33f, 1, {80, 0}, {0, 0}},
      {"a quarter from the top", Image::FillMethod::Vertical, 0.25f, 1, {0, 80}, {0, 40}},
      {"a quarter turn from the bottom", Image::FillMethod::Radial360, 0.25f, 0, {-50, -50}, {50, -50}},
      {"nothing", Image::FillMethod::Radial360, 0, 0, {}, {-50, -50}},
  };
  GameObject& canvas = MakeCanvas("Canvas");
  for (const Case& c : cases) {
    Image& image = Red(canvas, c.what, {0, 0}, {200, 200});
    image.type = Image::ImageType::Filled;
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    image.fillOrigin = c.origin;
    Draw();
    // The empty fill has no lit point to probe; its `shown` is only a placeholder.
    if (c.amount > 0) {
      EXPECT_EQ(At(c.shown), kRed) << c.what;
    }
    EXPECT_EQ(At(c.hidden), kBlack) << c.what;
    // All the cases share one canvas and one place, so an image left behind would light the next
    // case's hidden point.
    Destroy(image.gameObject());
  }
}

TEST_F(InterfaceDrawersTest, ASpriteIsStretchedOverTheRectangleOrKeptToItsShape) {
  GameObject& canvas = MakeCanvas("Canvas");
  Image& halves = MakeImage(canvas, "Halves", {0, 0}, {200, 100});
  halves.sprite = Halves();
  Draw();
  // The 32x32 picture is stretched to 200x100, so its red and blue halves meet at x = 0.
  EXPECT_EQ(At({-90, 40}), kRed);
  EXPECT_EQ(At({90, 40}), kBlue);

  Destroy(halves.gameObject());
  Image& wide = MakeImage(canvas, "Wide", {0, 0}, {200, 200});
  wide.sprite = Wide();
  // Kept at 2:1, the picture is 200x100 within the 200x200 rectangle and ends at y = ±50, between
  // the two probes below.
  wide.preserveAspect = true;
  Draw();
  EXPECT_EQ(At({0, 45}), kRed);
  EXPECT_EQ(At({0, 60}), kBlack) << "a 2:1 picture in a square leaves bands above and below";
}

TEST_F(InterfaceDrawersTest, TheButtonsTintAndTheImagesColourMultiply) {
  Image& image = MakeImage(MakeCanvas("Canvas"), "Button", {0, 0}, {100, 100});
  image.color = {1, 1, 1, 1};
  image.tint = {0.5f, 1, 0.5f, 1};
  Draw();
  // Half of 255 is 127.5, so Near leaves room for rounding either way.
  EXPECT_TRUE(Near(At({0, 0}), Rgba{128, 255, 128, 255})) << At({0, 0});
  // With no alpha the image adds nothing, and the black that Draw clears to remains.
  image.color.a = 0;
  Draw();
  EXPECT_EQ(At({0, 0}), kBlack);
}

TEST_F(InterfaceDrawersTest, AnImageTurnsAboutItsPivotWithItsObject) {
  Image& bar = Red(MakeCanvas("Canvas"), "Bar", {0, 0}, {200, 20});
  // A quarter turn makes the 200x20 bar 20 wide and 200 high: (0, 90) is now inside it and (90, 0)
  // outside.
  bar.gameObject()->transform.localEulerAngles.z = 90;
  Draw();
  EXPECT_EQ(At({0, 90}), kRed);
  EXPECT_EQ(At({90, 0}), kBlack);
}

TEST_F(InterfaceDrawersTest, AMaskHidesWhatLiesOutsideItsRectangle) {
  GameObject& viewport = MakeRect(MakeCanvas("Canvas"), "Viewport", {0, 0}, {100, 100});
  viewport.AddComponent<RectMask2D>();
  // A child of the viewport and far larger than it, so without the mask both black probes, 10
  // pixels beyond the viewport's edges at 50, would be red.
  Red(viewport, "Content", {0, 0}, {400, 400});
  Draw();
  EXPECT_EQ(At({40, 40}), kRed);
  EXPECT_EQ(At({60, 0}), kBlack);
  EXPECT_EQ(At({0, -60}), kBlack);
}

TEST_F(InterfaceDrawersTest, TextIsDrawnInItsColourWhereItsAlignmentPutsIt) {
  GameObject& canvas = MakeCanvas("Canvas");
  Text& text = *MakeRect(canvas, "Label", {0, 0}, {600, 100}).AddComponent<Text>();
  text.text = "SCORE";
  text.fontSize = 40;
  text.color = {1, 0, 0, 1};
  text.alignment = TextAnchor::MiddleLeft;
  Draw();
  // Row 360 runs through the middle of the label. The label is 600 wide about x = 640, so it spans
  // 340 to 940, and the bounds below allow up to 20 pixels of space beside the first and last
  // letter.
  auto [left, right] = LitSpan(360);
  EXPECT_GE(left, 340);
  EXPECT_LT(left, 360) << "starts at the rectangle's left edge";
  EXPECT_LT(right, 640);
  text.alignment = TextAnchor::MiddleRight;
  Draw();
  auto [left2, right2] = LitSpan(360);
  EXPECT_GT(left2, 640);
  EXPECT_LE(right2, 940);
  EXPECT_GT(right2, 920) << "ends at the rectangle's right edge";
  EXPECT_EQ(right2 - left2, right - left) << "the same picture, moved";
}

TEST_F(InterfaceDrawersTest, TextGrowsWithTheCanvasScale) {
  GameObject& canvas = MakeCanvas("Canvas");
  auto* scaler = canvas.AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  Text& text = *MakeRect(canvas, "Label", {0, 0}, {300, 100}).AddComponent<Text>();
  text.text = "SCORE";
  text.fontSize = 20;
  text.color = {1, 0, 0, 1};
  text.alignment = TextAnchor::MiddleCenter;
  Draw();
  auto [a, b] = LitSpan(360);
  // The label's rectangle grows about the same centre, so row 360 still cuts through the middle of
  // the letters.
  scaler->scaleFactor = 2;
  Draw();
  auto [c, d] = LitSpan(360);
  // The span need not double exactly, as letter shapes and spacing are fitted to whole pixels at
  // each size; 6 pixels are allowed for that.
  EXPECT_NEAR(float(d - c), 2.f * float(b - a), 6.f);
}

TEST_F(InterfaceDrawersTest, AfterAResizeTheInterfaceStillFitsTheWindow) {
  GameObject& canvas = MakeCanvas("Canvas");
  auto* scaler = canvas.AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1280, 720};
  // The height alone sets the scale: 900 / 720 = 1.25 after the resize.
  scaler->matchWidthOrHeight = 1;
  GameObject& backdrop = MakeRect(canvas, "Backdrop", {0, 0}, {0, 0});
  // With the anchors at opposite corners and a size of zero, the rectangle is exactly its
  // parent's, whatever the window's shape.
  backdrop.rect->anchorMin = {0, 0}, backdrop.rect->anchorMax = {1, 1};
  backdrop.AddComponent<Image>()->color = {0, 0, 1, 1};
  Image& corner = Red(canvas, "Corner", {-50, -50}, {100, 100});
  // Anchored at the top right, a 100x100 square centred 50 in and 50 down touches both edges. At a
  // scale of 1.25 it covers x from 475 to 600 and y from 775 to 900.
  corner.gameObject()->rect->anchorMin = corner.gameObject()->rect->anchorMax = {1, 1};

  // The layout goes by Screen and the pixels come from the target, so both must change, and the
  // renderer is rebuilt for the new target.
  Screen::width = 600, Screen::height = 900;  // a tall window now
  target_ = std::make_unique<Offscreen>(600, 900);
  renderer_ = std::make_unique<SceneRenderer>(target_->renderer());
  Draw();
  // These probes use the target's own coordinates, because At measures from the centre of the
  // 1280x720 window.
  EXPECT_EQ(target_->At(2, 2), kBlue) << "the backdrop still covers the whole window";
  EXPECT_EQ(target_->At(597, 897), kRed) << "the top-right button stays in the corner";
  EXPECT_EQ(target_->At(597, 2), kBlue);
}

TEST_F(InterfaceDrawersTest, TheFocusedControlHasARingJustOutsideItAndOnlyIt) {
  GameObject& canvas = MakeCanvas("Canvas");
  Image& focused = Red(canvas, "Focused", {-200, 0}, {200, 100});
  Image& other = Red(canvas, "Other", {200, 0}, {200, 100});
  focused.gameObject()->AddComponent<Button>();
  other.gameObject()->AddComponent<Button>();
  Draw();
  // The control spans x from -300 to -100 and y from -50 to 50, so this point is 2 pixels above
  // its top edge.
  EXPECT_EQ(At({-200, 52}), kBlack) << "no ring before the keys move";
  EventSystem::SetFocusedGameObject(focused.gameObject());
  Draw();
  // The ring's inner, bright line lies a few pixels outside each edge.
  for (Vec2 edge : {Vec2{-200, 52}, Vec2{-200, -52}, Vec2{-302, 0}, Vec2{-98, 0}}) {
    // One probe 2 pixels beyond each of the four sides, so a ring missing a side fails.
    const Rgba px = At(edge);
    EXPECT_GT(px.r, 200) << edge.x << "," << edge.y;
    // The control's own red has no green in it, so green here can only come from the ring.
    EXPECT_GT(px.g, 150) << "gold, not the control's red";
  }
  EXPECT_TRUE(Near(At({-200, 0}), kRed, 12)) << "the control itself is not covered (lit a little as highlighted)";
  EXPECT_EQ(At({200, 52}), kBlack) << "no ring round the other";
  // Far from both buttons, which lie between rows 310 and 410, so it is a press on neither of them
  // that clears the focus. It is only queued here; the frame run by Draw takes it in.
  Input::QueuePointerDown(0, {640, 700});
  Draw();
  EXPECT_EQ(At({-200, 52}), kBlack) << "the pointer took the focus away";
}

}  // namespace
