// Fitting the camera to the screen's shape: the size for each ratio, the very
// wide treatment, narrow and portrait screens, upright screens framing what
// the scene names, no size at all, and a window
// that changes shape while the scene runs; and the art forecast told the
// size a scene's camera will be fitted to.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fx/MultiRez.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/world/Camera.h"
#include "platform/world/CameraFit.h"
#include "tests/support/TestEngine.h"

namespace {

using json = nlohmann::json;

// Sets a screen shape, builds a small scene with a fitted camera, runs a frame and compares the
// camera, the canvas match, the listed objects and the black frame with what that shape calls for.
// Start and the forecast test take the fit from the same CameraComponents, so the forecast is held
// against the description the camera is really built from. Loops over shapes call TearDown and
// SetUp before each Start, because every Start adds objects with the same names. The window-change
// tests do the opposite: they keep one scene and change only Screen between frames, so each step
// starts from what the previous one left.
class MultiRezTest : public TestEngine {
 protected:
  // A scene like the game's: the camera carrying the fit, a canvas, a black
  // frame, and two objects with alternative places on very wide screens.
  Camera& Start(int width, int height, bool notstreach = false, const json& upright = json::object()) {
    // The shape is set before any object exists, so the first fit already works with it.
    Screen::width = width;
    Screen::height = height;
    // The canvas, the frame and the two movable objects come before the camera, since the fit on
    // the camera refers to them by name.
    SceneLoader::InstantiateJson({{"name", "Canvas"}, {"components", {{{"type", "CanvasScaler"}, {"matchWidthOrHeight", 1}}}}}, nullptr, "t");
    SceneLoader::InstantiateJson({{"name", "Frame"}, {"active", false}}, nullptr, "t");
    // The starting places have a z of 2, while the alternative places give only x and y. A moved
    // object ends with z 0, so the two states cannot be confused.
    SceneLoader::InstantiateJson({{"name", "Left"}, {"position", {-3, 1, 2}}}, nullptr, "t");
    SceneLoader::InstantiateJson({{"name", "Right"}, {"position", {3, 1, 2}}}, nullptr, "t");
    GameObject* camera = SceneLoader::InstantiateJson(
        {{"name", "Main Camera"}, {"position", {0, 0, -10}}, {"components", CameraComponents(notstreach, upright)}},
        nullptr, "t");
    Frames(1);
    return *camera->GetComponent<Camera>();
  }
  static json CameraComponents(bool notstreach, const json& upright = json::object()) {
    json fit = {{"type", "MultiRez"}, {"canvasObj1", "Canvas"}, {"notstreach", notstreach}, {"blackLayer", "Frame"},
                {"listofscrol", {"Left", "Right"}}, {"listofpos", {{-4.5, 0.5}, {4.5, 0.5}}}};
    // Keys in upright are added to the fit or replace those already there. The empty default
    // leaves the description as it is.
    fit.update(upright);
    return {{{"type", "Camera"}, {"orthographicSize", 5}}, fit};
  }
  float Match() { return FindObject("Canvas")->GetComponent<CanvasScaler>()->matchWidthOrHeight; }
  Vec3 At(const char* name) { return FindObject(name)->transform.localPosition; }
  bool FrameShown() { return Engine::Get().FindByPath("Frame")->activeSelf(); }
};

TEST_F(MultiRezTest, EachScreenShapeGetsItsSize) {
  // The ratio is rounded to two decimals before a size is chosen, which is why 1.503 still gets
  // the 4.2 of 1.5 while 1.506, as 1.51, gets 4.0. In the last row 1895 / 1000 falls just below
  // 1.895 in single precision and rounds to 1.89, the last ratio with a size; 1.9 would have none.
  struct Case { int w, h; float size; } cases[] = {
      {1280, 800, 4.0f},   // 1.6
      {1280, 768, 3.8f},   // 1.67
      {1920, 1080, 3.6f},  // 1.78
      {1280, 720, 3.6f},   // the desktop window
      {1024, 768, 4.7f},   // 1.33
      {1300, 1000, 4.7f},  // 1.3: narrow, but not shifted
      {960, 640, 4.2f},    // exactly 1.5
      {1400, 1000, 4.2f},  // 1.4
      {1503, 1000, 4.2f},  // 1.503 rounds to 1.5
      {1506, 1000, 4.0f},  // 1.506 rounds to 1.51
      {1600, 1000, 4.0f},  // exactly 1.6
      {1604, 1000, 4.0f},  // rounds to 1.6
      {1700, 1000, 3.6f},  // 1.7
      {1850, 1000, 3.5f},  // 1.85
      {1895, 1000, 3.5f},  // 1.89 in single precision
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    TearDown();
    SetUp();
    Camera& camera = Start(c.w, c.h);
    EXPECT_FLOAT_EQ(camera.orthographicSize, c.size);
    // None of these shapes is very wide or narrow enough for a shift, so apart from the size
    // everything stays as the scene had it.
    EXPECT_EQ(camera.position(), (Vec3{0, 0, -10}));
    EXPECT_FALSE(camera.aspectForced());
    EXPECT_EQ(At("Left"), (Vec3{-3, 1, 2}));
    EXPECT_EQ(Match(), 1);
    EXPECT_FALSE(FrameShown());
  }
}

TEST_F(MultiRezTest, TheArtForecastExpectsTheSizeTheCameraIsFittedTo) {
  struct Case { int w, h; bool notstreach; };
  for (const Case c : {Case{1280, 720, false}, {1024, 768, false}, {1850, 1000, false}, {2560, 1080, false},
                       {2560, 1080, true}, {800, 1280, false}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.notstreach ? " framed" : ""));
    // From the very description the scene is built from, its references to objects never resolved.
    const std::optional<float> forecast = CameraFit::Forecast(CameraComponents(c.notstreach), {float(c.w), float(c.h)});
    // The log is checked before the engine is rebuilt, while it can hold only what the forecast
    // itself wrote.
    EXPECT_FALSE(Logged("MultiRez")) << "the forecast reads the description quietly";
    TearDown();
    SetUp();
    const float fitted = Start(c.w, c.h, c.notstreach).orthographicSize;
    // An empty forecast means the fit leaves the camera's size alone. The 5 is the
    // orthographicSize in CameraComponents, which the framed 2560x1080 case must keep.
    EXPECT_FLOAT_EQ(forecast.value_or(5), fitted);
  }
  EXPECT_FALSE(CameraFit::Forecast(json::array({{{"type", "Camera"}}}), {1280, 720})) << "no fit, no forecast";
  EXPECT_FALSE(CameraFit::Forecast(json::array({{{"type", "MultiRez"}}}), {1280, 0})) << "a screen without a shape";
  // 2560 / 1080 is about 2.37, a very wide screen. Were the text "yes" taken as true, the camera
  // would be left alone and there would be no such size to forecast.
  EXPECT_EQ(CameraFit::Forecast(json::array({{{"type", "MultiRez"}, {"notstreach", "yes"}}}), {2560, 1080}),
            MultiRez::kVeryWideSize)
      << "a setting of the wrong type keeps its default";
}

TEST_F(MultiRezTest, RatiosRoundToTwoDecimalsWithHalvesToTheEvenNeighbour) {
  // 1.625 and 1.375 are exact in binary and so are true ties: the first goes down to 1.62 and the
  // second up to 1.38, each to an even last digit.
  EXPECT_DOUBLE_EQ(*MultiRez::RoundedRatio(1625, 1000), 1.62);
  EXPECT_DOUBLE_EQ(*MultiRez::RoundedRatio(1375, 1000), 1.38);
  EXPECT_DOUBLE_EQ(*MultiRez::RoundedRatio(1280, 768), 1.67);
  // A zero on either side gives no ratio at all, so callers must check before using the result.
  EXPECT_FALSE(MultiRez::RoundedRatio(1280, 0));
  EXPECT_FALSE(MultiRez::RoundedRatio(0, 720));
  EXPECT_FALSE(MultiRez::SizeForRatio(1.9));
  EXPECT_EQ(MultiRez::SizeForRatio(1.89), 3.5f);
}

TEST_F(MultiRezTest, VeryWideScreensKeepSixteenByNineAndMoveTheChosenObjects) {
  // 2160 / 1080 is 2, beyond the 1.89 where the sizes end, so the very wide treatment applies. It
  // holds the picture at 16:9 with that shape's own size of 3.6, and halves the canvas match from
  // 1 to 0.5.
  Camera& camera = Start(2160, 1080);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 3.6f);
  EXPECT_TRUE(camera.aspectForced());
  EXPECT_FLOAT_EQ(camera.aspect(), 1.7777778f);
  EXPECT_EQ(At("Left"), (Vec3{-4.5f, 0.5f, 0}));
  EXPECT_EQ(At("Right"), (Vec3{4.5f, 0.5f, 0}));
  EXPECT_FLOAT_EQ(Match(), 0.5f);
  EXPECT_FALSE(FrameShown());
  EXPECT_EQ(camera.position(), (Vec3{0, 0, -10}));
}

TEST_F(MultiRezTest, VeryWideWithTheFrameShowsItAndLeavesTheCamera) {
  // With notstreach set, only the camera part of the very wide treatment is dropped. The listed
  // objects still move and the canvas match still changes.
  Camera& camera = Start(2400, 1080, true);
  EXPECT_TRUE(FrameShown());
  EXPECT_FLOAT_EQ(camera.orthographicSize, 5) << "the scene's own size";
  EXPECT_FALSE(camera.aspectForced());
  EXPECT_EQ(At("Left"), (Vec3{-4.5f, 0.5f, 0}));
  EXPECT_FLOAT_EQ(Match(), 0.5f);
}

TEST_F(MultiRezTest, NarrowAndPortraitScreensGetTheLargestSizeAndAShiftedCamera) {
  // The shift is not for portrait alone: 1200x1000 has a ratio of 1.2 and gets it too, whereas 1.3
  // gets the same 4.7 without a shift in the table test above.
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{1080, 1920}, std::pair{1200, 1000}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    TearDown();
    SetUp();
    Camera& camera = Start(w, h);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 4.7f);
    EXPECT_EQ(camera.position(), (Vec3{0.65f, 0, -10}));
  }
}

// What the play scene asks: its spinner whole and centred on a phone held upright.
TEST_F(MultiRezTest, UprightScreensCentreOnTheFocusAndShowTheNamedWidth) {
  // The size is half the visible height, so a width of 6 needs 3 * height / width: 5.33 at
  // 720x1280 and 6.5 at 720x1560. At 768x1024 that would be only 4.0, so the table's largest size,
  // 4.7, is used instead. The camera takes x and y from Right and keeps its own z of -10.
  const json upright = {{"uprightFocus", "Right"}, {"uprightWidth", 6}};
  struct Case { int w, h; float size; Vec3 camera; } cases[] = {
      {720, 1280, 3 * 1280 / 720.f, {3, 1, -10}},    // 9:16
      {720, 1560, 3 * 1560 / 720.f, {3, 1, -10}},    // 9:19.5
      {768, 1024, 4.7f, {3, 1, -10}},                // 3:4: no less height than the table's largest size
      {1000, 1000, 4.7f, {0.65f, 0, -10}},           // square: the table
      {1200, 1000, 4.7f, {0.65f, 0, -10}},           // landscape: the table, exactly
      {1024, 768, 4.7f, {0, 0, -10}},
      {1280, 720, 3.6f, {0, 0, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    TearDown();
    SetUp();
    Camera& camera = Start(c.w, c.h, false, upright);
    EXPECT_FLOAT_EQ(camera.orthographicSize, c.size);
    EXPECT_EQ(camera.position(), c.camera);
    // The forecast gets a bare fit without canvas, frame or lists, so the size must follow from
    // the screen and the upright settings alone.
    json fit = {{"type", "MultiRez"}};
    fit.update(upright);
    const json components = json::array({{{"type", "Camera"}}, fit});
    EXPECT_FLOAT_EQ(CameraFit::Forecast(components, {float(c.w), float(c.h)}).value_or(5), c.size)
        << "the art forecast expects the same size";
  }
  TearDown();
  SetUp();
  // A named width without a focus also does without the 0.65 shift that the table gives narrow
  // screens.
  Camera& unfocused = Start(720, 1280, false, {{"uprightWidth", 6}});
  EXPECT_EQ(unfocused.position(), (Vec3{0, 0, -10})) << "nothing to centre on: where the scene put it";
}

TEST_F(MultiRezTest, AnUprightWindowTurnedLandscapeGetsTheTableBack) {
  Camera& camera = Start(720, 1280, false, {{"uprightFocus", "Right"}, {"uprightWidth", 6}});
  Screen::width = 1280;
  Screen::height = 720;
  // One frame is enough for the fit to notice the new shape. Both the size and the move to the
  // focus must be undone, and the second turn shows that they can be applied again.
  Frames(1);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 3.6f);
  EXPECT_EQ(camera.position(), (Vec3{0, 0, -10}));
  Screen::width = 720;
  Screen::height = 1560;
  Frames(1);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 3 * 1560 / 720.f);
  EXPECT_EQ(camera.position(), (Vec3{3, 1, -10}));
}

TEST_F(MultiRezTest, AScreenWithoutHeightChangesNothing) {
  // Without a height there is no ratio to choose by, so even the canvas match stays at the scene's
  // value.
  Camera& camera = Start(1280, 0);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 5);
  EXPECT_EQ(camera.position(), (Vec3{0, 0, -10}));
  EXPECT_FALSE(camera.aspectForced());
  EXPECT_EQ(Match(), 1);
}

TEST_F(MultiRezTest, MissingListEntriesAreReportedAndTheRestMove) {
  // The scene is built by hand because Start always supplies as many positions as objects.
  Screen::width = 2160;
  Screen::height = 1080;
  SceneLoader::InstantiateJson({{"name", "A"}}, nullptr, "t");
  SceneLoader::InstantiateJson({{"name", "B"}, {"position", {1, 1, 1}}}, nullptr, "t");
  SceneLoader::InstantiateJson({{"name", "Main Camera"},
                                {"components", {{{"type", "Camera"}}, {{"type", "MultiRez"}, {"listofscrol", {"A", "B"}}, {"listofpos", {{2, 3}}}}}}},
                               nullptr, "t");
  Frames(1);
  EXPECT_TRUE(Logged("2 objects to move but only 1 positions"));
  // Pairs are matched by their place in the two lists. A takes the only position, and B, which has
  // none, is skipped and stays put.
  EXPECT_EQ(At("A"), (Vec3{2, 3, 0}));
  EXPECT_EQ(At("B"), (Vec3{1, 1, 1}));
}

TEST_F(MultiRezTest, AWindowThatChangesShapeIsFittedAgainFromTheScenesOwnValues) {
  Camera& camera = Start(2160, 1080);
  // The order of the rows matters. The first undoes a very wide start, the third undoes the shift
  // of the second, and the last must repeat the values of the row before it, because a height of 0
  // gives nothing to fit to.
  struct Step { int w, h; float size; Vec3 camera; bool forced; Vec3 left; float match; } steps[] = {
      {1280, 800, 4.0f, {0, 0, -10}, false, {-3, 1, 2}, 1},
      {720, 1280, 4.7f, {0.65f, 0, -10}, false, {-3, 1, 2}, 1},
      {1920, 1080, 3.6f, {0, 0, -10}, false, {-3, 1, 2}, 1},
      {2160, 1000, 3.6f, {0, 0, -10}, true, {-4.5f, 0.5f, 0}, 0.5f},
      {2160, 0, 3.6f, {0, 0, -10}, true, {-4.5f, 0.5f, 0}, 0.5f},  // minimised: left as it was
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    Screen::width = s.w;
    Screen::height = s.h;
    Frames(1);
    EXPECT_FLOAT_EQ(camera.orthographicSize, s.size);
    EXPECT_EQ(camera.position(), s.camera);
    EXPECT_EQ(camera.aspectForced(), s.forced);
    EXPECT_EQ(At("Left"), s.left);
    EXPECT_FLOAT_EQ(Match(), s.match);
  }
}

TEST_F(MultiRezTest, ACameraMovedToAPanelStaysThereWhenTheWindowChangesShape) {
  Camera& camera = Start(720, 1280);
  // From here on the camera is no longer where the fit put it. Later fits must leave its position
  // alone, neither taking back the 0.65 shift nor adding it, while the size still follows the
  // window.
  camera.gameObject()->transform.localPosition = {30, 0, -10};  // looking at a panel
  Screen::width = 1280;
  Screen::height = 720;
  Frames(1);
  EXPECT_EQ(camera.position(), (Vec3{30, 0, -10}));
  Screen::width = 720;
  Screen::height = 1280;
  Frames(1);
  EXPECT_EQ(camera.position(), (Vec3{30, 0, -10}));
  EXPECT_FLOAT_EQ(camera.orthographicSize, 4.7f);
}

}  // namespace
