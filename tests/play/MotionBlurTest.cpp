// The spinner's motion blur in the real play scene: it grows with the speed
// either way round; headless, a fast spin
// draws measurably other pixels than a sharp one, only where the spinner
// turns, and at rest nothing of the blur is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/world/Camera.h"
#include "play/SpinnerMotionBlur.h"
#include "tests/play/PlayScene.h"
#include "tests/support/Offscreen.h"

namespace {

// Checks the blur twice over: as the spinBlur value the sprite gets for a speed, and as pixels
// drawn without a window into an offscreen surface. The fixture loads the play scene at the
// surface's size, and the tests set a speed and run frames so that the blur follows it. The pixel
// test compares a blurred, a sharp and a spinner-less drawing of the same moment, with no frame
// run between them.
constexpr int kWidth = 1280, kHeight = 720;

class MotionBlurTest : public PlayScene {
 protected:
  void SetUp() override {
    PlayScene::SetUp();
    // The screen has the size of the offscreen target, so that the camera's screen points match
    // the pixels of the surface.
    Screen::width = kWidth, Screen::height = kHeight;
    LoadPlay();
  }
  SpriteRenderer& Picture() { return *Find("SpinnerHolder/Spinner")->GetComponent<SpriteRenderer>(); }

  std::vector<uint8_t> Drawn() {
    // Makes the next Repaint draw again even though no frame may have run since the last drawing.
    renderer_.Invalidate();
    renderer_.Repaint(SceneRenderer::Target::KeepsPixels, target_.surface());
    // SDL batches its drawing commands; without the flush the pixels read below could be missing
    // some of them.
    SDL_RenderFlush(target_.renderer());
    const SDL_Surface* s = target_.surface();
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    // Copies pitch times height bytes, any padding at the row ends included, so positions in the
    // copy must be worked out with the pitch.
    return {p, p + size_t(s->pitch) * size_t(s->h)};
  }
  // The sharp picture now, the blur set aside for one drawing.
  std::vector<uint8_t> DrawnSharp() {
    const float blur = Picture().spinBlur;
    Picture().spinBlur = 0;
    std::vector<uint8_t> sharp = Drawn();
    Picture().spinBlur = blur;
    return sharp;
  }

  // Must stay declared before renderer_, which is built from this target's SDL renderer; members
  // are built in order of declaration.
  Offscreen target_{kWidth, kHeight};
  SceneRenderer renderer_{target_.renderer()};
};

TEST_F(MotionBlurTest, TheBlurGrowsWithTheSpeedEitherWay) {
  struct Case {
    const char* what;
    float speed;  // degrees per second
    float least, most;
  };
  const Case cases[] = {
      {"at rest", 0, 0, 0},
      {"a slow drag", 300, 0, 0},
      {"a medium flick", 1400, 0.05f, 0.5f},
      {"a hard flick", 3100, 0.85f, 1},
      {"top speed", 4000, 1, 1},
      {"top speed the other way", -4000, 1, 1},
  };
  for (const Case& c : cases) {
    SetOmega(c.speed);
    Frames(1);
    EXPECT_GE(Picture().spinBlur, c.least) << c.what;
    EXPECT_LE(Picture().spinBlur, c.most) << c.what;
  }
}

TEST_F(MotionBlurTest, AFastSpinIsDrawnBlurredWhereTheSpinnerTurnsAndARestingOneSharp) {
  SetOmega(4000);
  Frames(2);
  ASSERT_EQ(Picture().spinBlur, 1);
  // The blurred picture is drawn first, then the sharp one, with the spinner at the same angle in
  // both.
  const std::vector<uint8_t> blurred = Drawn(), sharp = DrawnSharp();
  Picture().SetEnabled(false);
  const std::vector<uint8_t> none = Drawn();
  Picture().SetEnabled(true);

  // Where the spinner turns on screen: its circle, with room for its edge.
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  GameObject& spinner = *Find("SpinnerHolder/Spinner");
  const Vec3 centre = camera->WorldToScreenPoint(spinner.WorldPosition());
  // Three world units to the right of the centre, measured in screen pixels.
  const float reach = camera->WorldToScreenPoint(spinner.WorldPosition() + Vec3{3.0f, 0, 0}).x - centre.x;
  const int pitch = target_.surface()->pitch;
  auto differ = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, size_t at) {
    int most = 0;
    // Takes the largest difference among the first three bytes of a pixel; the fourth is left out,
    // and a difference up to 24 doesn't count.
    for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(int(a[at + k]) - int(b[at + k])));
    return most > 24;
  };
  int differing = 0, outside = 0, footprint = 0, footprintShown = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const size_t at = size_t(y) * size_t(pitch) + size_t(x) * 4;
      if (differ(sharp, none, at)) {
        ++footprint;
        footprintShown += differ(blurred, none, at);
      }
      if (!differ(blurred, sharp, at)) continue;
      ++differing;
      // Rows count downwards and screen points upwards, so y is turned over at the pixel's middle:
      // row 0 of 720 lies at 719.5.
      const float dx = float(x) + 0.5f - centre.x, dy = float(kHeight - y) - 0.5f - centre.y;
      outside += std::hypot(dx, dy) > reach;
    }
  const double disc = 3.14159 * reach * reach;
  // At least a twentieth of the circle's area, 5 percent, must differ between blurred and sharp.
  EXPECT_GT(differing, disc / 20) << "the blur changes a good part of the spinner's circle";
  EXPECT_EQ(outside, 0) << "the blur stays where the spinner turns";
  EXPECT_GT(footprintShown, footprint * 9 / 10) << "blurred, the spinner still shows where it is";

  SetOmega(0);
  Frames(1);
  EXPECT_EQ(Picture().spinBlur, 0);
  EXPECT_TRUE(Drawn() == DrawnSharp()) << "at rest nothing of the blur is drawn";
}

}  // namespace
