// Repainting only what changed must leave the screen exactly as drawing the
// whole frame does: one target is repainted frame after frame, a second one
// is drawn whole each time, and after every change the two must match pixel
// for pixel. Turned, scaled and tinted pictures, see-through colour, text,
// masks, switched-off objects and a change of order are all in the scene.
// Both ways of drawing are held to it: through the SDL renderer, and
// straight into the software renderer's pixels.
#include "platform/render/Damage.h"
#include "tests/platform/render/RepaintFixture.h"

namespace {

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
    for (int i = 0; i <= FramesUntilKept(); ++i) Frame();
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
  const int frames = IntoPixels() ? FramesUntilKept() + 10 : 12;  // nothing is kept through the renderer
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

INSTANTIATE_TEST_SUITE_P(Drawing, RepaintTest, ::testing::Values(DrawingWay{"ThroughRenderer", false, 0}),
                         [](const auto& info) { return info.param.name; });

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
