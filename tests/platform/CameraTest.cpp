// The orthographic main camera: screen-to-world and back on landscape and
// portrait screens, forced aspect with bars, rotation, which camera is main,
// and where automation taps a world object.
#include <cmath>

#include "platform/core/Inspect.h"
#include "platform/core/Screen.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "tests/support/TestEngine.h"

namespace {

class CameraTest : public TestEngine {
 protected:
  Camera& MakeCamera(const std::string& name, Vec3 at = {0, 0, -10}, float rotation = 0) {
    GameObject& o = MakeObject(name);
    o.transform.localPosition = at;
    o.transform.localEulerAngles.z = rotation;
    return *o.AddComponent<Camera>();
  }
};

Vec2 Turn(Vec2 v, float degrees) {
  float r = degrees * kDeg2Rad;
  return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

struct View {
  int width, height;
  float size, forcedAspect;
  Vec3 at;
  float rotation;
  Rect expectedRect;
};

TEST_F(CameraTest, ScreenToWorldAndBackAgreeOnEveryScreenShape) {
  const View views[] = {
      {1280, 720, 5, 0, {0, 0, -10}, 0, {0, 0, 1280, 720}},               // landscape 16:9
      {1024, 768, 4.7f, 0, {0, 0, -10}, 0, {0, 0, 1024, 768}},            // 4:3
      {720, 1280, 4.7f, 0, {0.65f, 0, -10}, 0, {0, 0, 720, 1280}},        // portrait, camera shifted
      {2160, 1080, 3.6f, 16 / 9.f, {0, 0, -10}, 0, {120, 0, 1920, 1080}},  // very wide, bars at the sides
      {1080, 2160, 3.6f, 16 / 9.f, {0, 0, -10}, 0, {0, 776.25f, 1080, 607.5f}},  // portrait, bars above and below
      {1920, 1080, 3.6f, 0, {2, -1, -10}, 30, {0, 0, 1920, 1080}},        // turned camera
      {800, 1280, 2, 0.5f, {-1, 3, -5}, -75, {80, 0, 640, 1280}},         // narrower portrait, turned back
  };
  for (const View& v : views) {
    SCOPED_TRACE(std::to_string(v.width) + "x" + std::to_string(v.height) + " size " + std::to_string(v.size));
    Screen::width = v.width;
    Screen::height = v.height;
    Camera& cam = MakeCamera("Main Camera", v.at, v.rotation);
    cam.orthographicSize = v.size;
    if (v.forcedAspect > 0) cam.SetAspect(v.forcedAspect);
    const Rect r = cam.pixelRect();
    EXPECT_FLOAT_EQ(r.x, v.expectedRect.x);
    EXPECT_FLOAT_EQ(r.y, v.expectedRect.y);
    EXPECT_FLOAT_EQ(r.w, v.expectedRect.w);
    EXPECT_FLOAT_EQ(r.h, v.expectedRect.h);
    EXPECT_NEAR(r.w / r.h, cam.aspect(), 1e-5f);

    // The middle of the picture is the camera; its top-right corner lies half
    // a height up and half a width across, turned with the camera.
    Vec3 centre = cam.ScreenToWorldPoint({r.x + r.w / 2, r.y + r.h / 2, 10});
    EXPECT_NEAR(centre.x, v.at.x, 1e-4f);
    EXPECT_NEAR(centre.y, v.at.y, 1e-4f);
    EXPECT_NEAR(centre.z, v.at.z + 10, 1e-5f);
    Vec2 corner = v.at.xy() + Turn({v.size * cam.aspect(), v.size}, v.rotation);
    Vec3 topRight = cam.ScreenToWorldPoint({r.x + r.w, r.y + r.h, 0});
    EXPECT_NEAR(topRight.x, corner.x, 1e-4f);
    EXPECT_NEAR(topRight.y, corner.y, 1e-4f);

    for (Vec3 s : {Vec3{0, 0, 0}, Vec3{13, 700, 1}, Vec3{float(v.width), float(v.height), 10}, Vec3{-40, 3000, 0}}) {
      Vec3 back = cam.WorldToScreenPoint(cam.ScreenToWorldPoint(s));
      EXPECT_NEAR(back.x, s.x, 2e-3f);
      EXPECT_NEAR(back.y, s.y, 2e-3f);
      EXPECT_NEAR(back.z, s.z, 1e-5f);
    }
    Destroy(cam.gameObject());
    Frames(1);
  }
}

TEST_F(CameraTest, AspectFollowsTheScreenUntilForcedAndAfterReset) {
  Camera& cam = MakeCamera("Main Camera");
  EXPECT_FLOAT_EQ(cam.aspect(), 1280 / 720.f);
  Screen::width = 1080;
  Screen::height = 2160;
  EXPECT_FLOAT_EQ(cam.aspect(), 0.5f);
  cam.SetAspect(16 / 9.f);
  EXPECT_TRUE(cam.aspectForced());
  EXPECT_FLOAT_EQ(cam.aspect(), 16 / 9.f);
  cam.ResetAspect();
  EXPECT_FLOAT_EQ(cam.aspect(), 0.5f);
  cam.SetAspect(-2);
  EXPECT_TRUE(Logged("aspect"));
  EXPECT_FALSE(cam.aspectForced());
  // A screen of no size gives no picture, and no nonsense numbers.
  Screen::height = 0;
  Vec3 p = cam.ScreenToWorldPoint({10, 10, 0});
  EXPECT_EQ(p, (Vec3{0, 0, -10}));
  EXPECT_FALSE(std::isnan(cam.WorldToScreenPoint({1, 1, 0}).x));
}

TEST_F(CameraTest, MainIsTheActiveCameraNamedMainCameraElseTheFirstActive) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& other = MakeCamera("Minimap");
  EXPECT_EQ(Camera::main(), &other);
  Camera& main = MakeCamera("Main Camera");
  EXPECT_EQ(Camera::main(), &main);
  engine().SetActive(*main.gameObject(), false);
  EXPECT_EQ(Camera::main(), &other);
  engine().SetActive(*main.gameObject(), true);
  main.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &other);
}

TEST_F(CameraTest, TapFindsWorldCollidersAndSpritesThroughTheMainCamera) {
  MakeCamera("Main Camera").orthographicSize = 5;
  GameObject& spinner = MakeObject("Spinner");
  spinner.transform.localPosition = {1, 1, 0};
  spinner.AddComponent<BoxCollider2D>()->SetOffset({1, 0});
  float x = 0, y = 0;
  ASSERT_TRUE(Inspect::Locate(spinner, x, y));
  // World (2, 1) on a 1280 x 720 screen showing 10 units of height: 72 pixels a unit.
  EXPECT_NEAR(x, 640 + 2 * 72, 1e-3f);
  EXPECT_NEAR(y, 360 - 1 * 72, 1e-3f);  // from the top

  // A sprite is tapped at its object's position.
  GameObject& coin = MakeObject("Coin");
  coin.transform.localPosition = {-1, -2, 0};
  coin.AddComponent<SpriteRenderer>();
  ASSERT_TRUE(Inspect::Locate(coin, x, y));
  EXPECT_NEAR(x, 640 - 72, 1e-3f);
  EXPECT_NEAR(y, 360 + 2 * 72, 1e-3f);

  GameObject& bare = MakeObject("Empty");
  EXPECT_FALSE(Inspect::Locate(bare, x, y));
  spinner.transform.localPosition = {50, 0, 0};  // off the screen
  EXPECT_FALSE(Inspect::Locate(spinner, x, y));
}

}  // namespace
