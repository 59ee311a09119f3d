// Repainting only what changed must leave the screen exactly as drawing the
// whole frame does: one target is repainted frame after frame, a second one
// is drawn whole each time, and after every change the two must match pixel
// for pixel. Turned, scaled and tinted pictures, see-through colour, text,
// masks, switched-off objects and a change of order are all in the scene.
// Both ways of drawing are held to it: through the SDL renderer, and
// straight into the software renderer's pixels.
#include "platform/render/Damage.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/InterfaceFixture.h"
#include "tests/support/Offscreen.h"

namespace {

// 64x64 pixels: smooth ramps of colour, see-through towards one corner, so
// that sampling, blending and turning all show in the pixels.
SpriteRef Patterned() {
  std::vector<uint8_t> px;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      px.insert(px.end(), {uint8_t(x * 4), uint8_t(y * 4), uint8_t(x * y / 16), uint8_t(255 - (x + y))});
  return Sprite::Create(Texture::FromPixels("pattern", 64, 64, std::move(px)), Rect{0, 0, 64, 64}, {0.5f, 0.5f},
                        100);
}

class RepaintTest : public InterfaceTest, public ::testing::WithParamInterface<bool> {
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

  bool IntoPixels() const { return GetParam(); }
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

int64_t Area(const std::vector<SDL_Rect>& rects) {
  int64_t a = 0;
  for (const SDL_Rect& r : rects) a += int64_t(r.w) * r.h;
  return a;
}

TEST_P(RepaintTest, RepaintingWhatChangedLooksLikeDrawingEverything) {
  struct Case {
    const char* what;
    std::function<void()> change;
    bool anyDamage;
  };
  const Case cases[] = {
      {"nothing", [] {}, false},
      {"a turned picture turns on", [&] { turned_->gameObject()->transform.localEulerAngles.z += 47; }, true},
      {"it moves and grows", [&] {
         turned_->gameObject()->rect->anchoredPosition += Vec2{50, -70};
         turned_->gameObject()->rect->sizeDelta += Vec2{40, 40};
       }, true},
      {"a see-through colour changes", [&] { plain_->color = {1 - plain_->color.r, 0.1f, 0.3f, 0.35f}; }, true},
      {"the text changes", [&] { label_->text += "0"; }, true},
      {"the text fades", [&] { label_->color.a = 1.3f - label_->color.a; }, true},
      {"a picture is switched off", [&] { plain_->gameObject()->SetActive(false); }, true},
      {"and on again", [&] { plain_->gameObject()->SetActive(true); }, true},
      {"the masked picture moves inside its mask", [&] { masked_->gameObject()->rect->anchoredPosition += Vec2{-40, 7}; },
       true},
      {"the mask moves", [&] { masked_->gameObject()->parent()->rect->anchoredPosition += Vec2{-50, -50}; }, true},
      {"two overlapping pictures swap places in the order", [&] {
         plain_->gameObject()->rect->anchoredPosition = turned_->gameObject()->rect->anchoredPosition;
         ToTheTop(*turned_->gameObject());
       }, true},
      {"and back", [&] {
         ToTheTop(*plain_->gameObject());
       }, true},
      {"nothing again", [] {}, false},
  };
  ASSERT_FALSE(Frame().empty()) << "the first frame paints everything";
  // Straight away, and into pixels also once the unchanging background has
  // been kept as a picture that changed parts start from.
  for (const char* round : {"fresh", "settled"}) {
    if (!IntoPixels() && std::string(round) == "settled") break;
    for (const Case& c : cases) {
      c.change();
      const std::vector<SDL_Rect> damage = Frame();
      EXPECT_EQ(!damage.empty(), c.anyDamage) << round << ", " << c.what;
      EXPECT_LT(Area(damage), 1280 * 720 / 2) << round << ", " << c.what << ": a small change repaints a small part";
      Rgba kept, whole;
      Vec2 at;
      EXPECT_EQ(Differences(kept, whole, at), 0) << round << ", " << c.what << ": first at " << at.x << "," << at.y
                                                 << " " << kept << " instead of " << whole;
    }
    for (int i = 0; i <= SoftCanvas::kSettleFrames; ++i) Frame();
  }
}

// Most of the screen changes every frame, and a picture under it every
// third: what is kept of the bottom is made again and again (on top of the
// lasting background, once that is kept), and dropped the moment it is out
// of date.
TEST_P(RepaintTest, AScreenWideChangeOverALayerThatChangesNowAndThenLooksRight) {
  plain_->gameObject()->rect->anchoredPosition = {0, 0};
  plain_->gameObject()->rect->sizeDelta = {1200, 700};
  ASSERT_FALSE(Frame().empty());
  const int frames = IntoPixels() ? SoftCanvas::kSettleFrames + 10 : 12;  // nothing is kept through the renderer
  for (int i = 1; i <= frames; ++i) {
    plain_->color = {0.1f * float(i % 7), 0.9f, 0.3f, 0.4f};
    if (i % 3 == 0) turned_->gameObject()->transform.localEulerAngles.z += 11;
    const std::vector<SDL_Rect> damage = Frame();
    EXPECT_GT(Area(damage), 1200 * 700 - 1) << "frame " << i;
    Rgba kept, whole;
    Vec2 at;
    EXPECT_EQ(Differences(kept, whole, at), 0) << "frame " << i << ": first at " << at.x << "," << at.y << " " << kept
                                               << " instead of " << whole;
  }
}

TEST_P(RepaintTest, AChangedFrameOnATargetThatLosesItsPixelsIsPaintedWhole) {
  const auto whole = std::vector<SDL_Rect>{{0, 0, 1280, 720}};
  auto frame = [&] {
    Frames(1);
    return kept_.Repaint(SceneRenderer::Target::LosesPixels, IntoPixels() ? keptTarget_.surface() : nullptr, kBack);
  };
  auto same = [](const std::vector<SDL_Rect>& a, const std::vector<SDL_Rect>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const SDL_Rect& x, const SDL_Rect& y) {
             return x.x == y.x && x.y == y.y && x.w == y.w && x.h == y.h;
           });
  };
  EXPECT_TRUE(same(frame(), whole));
  EXPECT_TRUE(frame().empty()) << "the same frame again: nothing drawn, nothing to present";
  plain_->color.a = 0.9f;
  EXPECT_TRUE(same(frame(), whole));
  kept_.Invalidate();
  EXPECT_TRUE(same(frame(), whole)) << "lost pixels: everything again";
}

// Drawn straight into the pixels, the scene looks as SDL's renderer draws
// it: the two differ only where smooth sampling meets SDL's nearest pixel,
// along edges and across the turned pictures.
TEST_P(RepaintTest, IntoPixelsTheSceneLooksAsTheRendererDrawsIt) {
  if (!IntoPixels()) GTEST_SKIP() << "compares the two ways";
  // In a window's channel order, which the game's pictures are not all in.
  Offscreen pixels{1280, 720, SDL_PIXELFORMAT_RGB888}, renderer{1280, 720, SDL_PIXELFORMAT_RGB888};
  SceneRenderer intoPixels{pixels.renderer()}, throughRenderer{renderer.renderer()};
  Frames(1);
  throughRenderer.Draw(kBack);
  intoPixels.Repaint(SceneRenderer::Target::KeepsPixels, pixels.surface(), kBack);
  int far = 0;
  double sum = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) {
      const Rgba a = pixels.At(x, y), b = renderer.At(x, y);
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      sum += d;
      far += d > 48 ? 1 : 0;
    }
  EXPECT_LT(far, 1280 * 720 / 100) << "pixels far from the renderer's";
  EXPECT_LT(sum / (1280 * 720), 2.0) << "mean difference per pixel";
}

INSTANTIATE_TEST_SUITE_P(Drawing, RepaintTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "IntoPixels" : "ThroughRenderer"; });

TEST(DamageMergeTest, FewLargeRectanglesRatherThanManyTinyOnes) {
  struct Case {
    const char* what;
    std::vector<SDL_Rect> in;
    size_t most;
    size_t count;
    int64_t area;  // of the result, summed
  };
  const Case cases[] = {
      {"empty ones go", {{0, 0, 0, 10}, {5, 5, 10, -1}}, 12, 0, 0},
      {"neighbours join", {{0, 0, 100, 100}, {100, 0, 100, 100}}, 12, 1, 200 * 100},
      {"one inside another", {{0, 0, 100, 100}, {10, 10, 20, 20}}, 12, 1, 100 * 100},
      {"far apart stay apart", {{0, 0, 100, 100}, {600, 400, 100, 100}}, 12, 2, 2 * 100 * 100},
      {"specks close together join", {{0, 0, 4, 4}, {8, 8, 4, 4}, {16, 0, 4, 4}}, 12, 1, 20 * 12},
      {"specks further apart stay apart", {{0, 0, 4, 4}, {40, 40, 4, 4}}, 12, 2, 2 * 4 * 4},
      {"too many: the closest join first", {{0, 0, 100, 100}, {600, 400, 100, 100}, {0, 600, 100, 100}}, 2, 2,
       100 * 100 + 100 * 700},
  };
  for (const Case& c : cases) {
    const auto out = Damage::Merge(c.in, c.most);
    EXPECT_EQ(out.size(), c.count) << c.what;
    EXPECT_EQ(Area(out), c.area) << c.what;
  }
}

}  // namespace
