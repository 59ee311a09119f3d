// The small decorative helpers: tweens started by their settings, the
// billboard, both texture scrollers, the steady rotation, the frame-rate
// display and its launch option, and the scene-dependent display.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fx/FPS_Counter.h"
#include "fx/tazo_UVScroller.h"
#include "platform/app/LaunchOptions.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "tests/support/TestEngine.h"

namespace {

using json = nlohmann::json;

// Runs each helper on a live test engine: objects are built from JSON settings, frames are stepped
// by a chosen delta, and the resulting transform, material or text is read back. The steps are
// mostly binary fractions such as 0.25 s, so elapsed times add up exactly.
class DecorationsTest : public TestEngine {
 protected:
  // Merges the component list and name into a copy of extra, so those two keys win over the same
  // keys in extra. The object is built as a root, and the result is dereferenced without a null
  // check.
  GameObject& Make(const std::string& name, json components, json extra = json::object()) {
    json spec = extra;
    spec["name"] = name;
    spec["components"] = std::move(components);
    return *SceneLoader::InstantiateJson(spec, nullptr, "test");
  }
};

// --- Tween helpers ---

TEST_F(DecorationsTest, TweenHelpersAnimateTheirObjectToOrFromTheTarget) {
  // The read member is a plain function pointer, so the three lambdas below must stay free of
  // captures to convert to it.
  struct Case {
    const char* type;
    const char* target;
    int direction;
    Vec3 (*read)(const GameObject&);
    Vec3 start, expectedMid, expectedEnd;
  };
  auto position = [](const GameObject& o) { return o.WorldPosition(); };
  auto scale = [](const GameObject& o) { return o.transform.localScale; };
  auto rotation = [](const GameObject& o) { return o.transform.localEulerAngles; };
  // The target is (4, 2, 9) in each case. Direction 0 runs from start to target and direction 1
  // from target to start, so both pass the same midpoint. Moves and scales keep their own z, while
  // rotation uses the target's z too: half of 9 is 4.5.
  const Case cases[] = {
      {"MoveTweenHelper", "EndPoint", 0, position, {0, 0, 3}, {2, 1, 3}, {4, 2, 3}},
      {"MoveTweenHelper", "EndPoint", 1, position, {0, 0, 3}, {2, 1, 3}, {0, 0, 3}},
      {"ScaleTweenHelper", "EndPoint", 0, scale, {1, 1, 1}, {2.5f, 1.5f, 1}, {4, 2, 1}},
      {"RotateTweenHelper", "EndingRotation", 0, rotation, {0, 0, 0}, {2, 1, 4.5f}, {4, 2, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " toTransform " + std::to_string(c.direction));
    // The fixture is already set up when the body starts, so each case tears down first and leaves
    // one set-up engine for the closing TearDown.
    TearDown();
    SetUp();
    GameObject& o = Make("Tweened", {{{"type", c.type}, {c.target, {4, 2, 9}}, {"time", 1}, {"delay", 0.5}, {"toTransform", c.direction}}},
                         {{"position", {c.start.x, c.start.y, c.start.z}}});
    Frames(1, 0.25f);
    if (c.direction == 0) {
      EXPECT_EQ(c.read(o), c.start) << "the delay holds it";
    }
    RunFor(0.75f, 0.25f);  // 0.5 s into the tween
    const Vec3 mid = c.read(o);
    EXPECT_NEAR(mid.x, c.expectedMid.x, 1e-4);
    EXPECT_NEAR(mid.y, c.expectedMid.y, 1e-4);
    EXPECT_NEAR(mid.z, c.expectedMid.z, 1e-4) << "z is left alone";
    // Brings the total to 2 s, past the 1.5 s of delay plus tween, so the end value can be
    // compared exactly.
    RunFor(1, 0.25f);
    EXPECT_EQ(c.read(o), c.expectedEnd);
  }
}

TEST_F(DecorationsTest, EasingAndLoopModeComeFromTheSettings) {
  GameObject& o = Make("Pulse", {{{"type", "ScaleTweenHelper"}, {"EndPoint", {2, 2}}, {"time", 1}, {"EaseType", "easeInQuad"},
                                  {"loopType", "pingPong"}}});
  RunFor(0.5f, 0.25f);
  // easeInQuad squares the progress: 0.5 becomes 0.25, and 1 + 0.25 * (2 - 1) is 1.25.
  EXPECT_NEAR(o.transform.localScale.x, 1.25f, 1e-4) << "a quarter of the way at half time";
  RunFor(1, 0.25f);
  // At 1.5 s the return leg is half done and retraces the same curve. Easing afresh from 2 towards
  // 1 would give 1.75 here.
  EXPECT_NEAR(o.transform.localScale.x, 1.25f, 1e-4) << "on its way back";
  RunFor(10, 0.25f);
  // 11.5 s is again halfway through a return leg, so the value matches the one at 1.5 s.
  EXPECT_NEAR(o.transform.localScale.x, 1.25f, 1e-4) << "and it goes on";
}

TEST_F(DecorationsTest, APlayOnceMoveHelperStaysStill) {
  GameObject& o = Make("Still", {{{"type", "MoveTweenHelper"}, {"EndPoint", {5, 5}}, {"playOnce", true}, {"loopType", "loop"}}},
                       {{"position", {1, 2, 0}}});
  RunFor(3);
  EXPECT_EQ(o.WorldPosition(), (Vec3{1, 2, 0}));
}

// --- Billboard, rotation, scrollers ---

TEST_F(DecorationsTest, BillBoardTurnsWithTheCamera) {
  GameObject& camera = Make("Main Camera", {{{"type", "Camera"}}}, {{"rotation", {0, 0, 30}}});
  // The parent is turned by 10 so that copying the camera's angle into the local rotation would
  // show up as 40 instead of 30.
  GameObject& holder = Make("Holder", json::array(), {{"rotation", 10}});
  GameObject* board = SceneLoader::InstantiateJson({{"name", "Board"}, {"components", {{{"type", "BillBoard"}}}}}, &holder, "t");
  Frames(1);
  EXPECT_FLOAT_EQ(board->WorldRotationZ(), 30);
  camera.transform.localEulerAngles.z = -45;
  Frames(1);
  EXPECT_FLOAT_EQ(board->WorldRotationZ(), -45);
}

TEST_F(DecorationsTest, SteadyRotationTurnsByDegreesPerSecondOfGameTime) {
  GameObject& glow = Make("Glow", {{{"type", "tazo_rotate"}, {"rotate_z", -90}, {"rotate_x", 10}}});
  RunFor(1, 0.25f);
  EXPECT_NEAR(glow.transform.localEulerAngles.z, -90, 1e-4);
  EXPECT_NEAR(glow.transform.localEulerAngles.x, 10, 1e-4);
  Time::timeScale = 0;
  RunFor(1, 0.25f);
  EXPECT_NEAR(glow.transform.localEulerAngles.z, -90, 1e-4) << "paused";
  Time::timeScale = 1;
  RunFor(4, 0.25f);
  // Four more seconds add -360 degrees; without wrapping, the angle would read -450.
  EXPECT_NEAR(glow.transform.localEulerAngles.z, -90, 1e-3) << "kept within one turn";
}

TEST_F(DecorationsTest, ScrollerKeepsScrollingItsOwnCopyOfTheMaterial) {
  // Both renderers name the same material, so an offset written to the shared one would also
  // appear on Other.
  GameObject& sky = Make("Sky", {{{"type", "SpriteRenderer"}, {"material", "sky"}}, {{"type", "tazo_UVScroller"}, {"speedX", 0.25}}});
  GameObject& other = Make("Other", {{{"type", "SpriteRenderer"}, {"material", "sky"}}});
  RunFor(1, 0.25f);
  auto* renderer = sky.GetComponent<SpriteRenderer>();
  EXPECT_TRUE(renderer->hasPrivateMaterial());
  EXPECT_EQ(renderer->drawnMaterial()->mainTextureOffset, (Vec2{0.25f, 0.5f})) << "speedY defaults to 0.5";
  RunFor(1, 0.25f);
  EXPECT_EQ(renderer->drawnMaterial()->mainTextureOffset, (Vec2{0.5f, 1}));
  // This field holds the accumulated x offset, not seconds: 2 s at 0.25 gives 0.5.
  EXPECT_EQ(sky.GetComponent<tazo_UVScroller>()->timeWentX, 0.5f);
  EXPECT_EQ(other.GetComponent<SpriteRenderer>()->drawnMaterial()->mainTextureOffset, (Vec2{0, 0}));
}

TEST_F(DecorationsTest, FixedStepScrollerSetsTheSameSmallOffsetEachStep) {
  GameObject& o = Make("Water", {{{"type", "SpriteRenderer"}}, {{"type", "New_UVScroller"}, {"speedx", 1}}});
  RunFor(1, 0.25f);
  // The offset is assigned, not added up: accumulating at speedx 1 would have brought x to about 1
  // after this second.
  EXPECT_EQ(o.GetComponent<SpriteRenderer>()->drawnMaterial()->mainTextureOffset, (Vec2{0.02f, 0.01f}));
}

TEST_F(DecorationsTest, ScrollerWithoutARendererSaysSoAndDoesNothing) {
  Make("Nothing", {{{"type", "tazo_UVScroller"}}});
  RunFor(0.5f);
  EXPECT_TRUE(Logged("has no renderer to scroll"));
}

// --- Frame-rate display ---

class FpsCounterTest : public DecorationsTest {
 protected:
  Text& Display(float interval = 0.5f) {
    GameObject& o = Make("FPS", {{{"type", "Text"}}, {{"type", "FPS_Counter"}, {"updateInterval", interval}}});
    return *o.GetComponent<Text>();
  }
};

TEST_F(FpsCounterTest, ShowsTheAverageRateWithItsColour) {
  // The cases pin the colour limits: below 15 is red, 15 up to but not including 25 is yellow, and
  // 25 itself is already green.
  const Color red{1, 0, 0, 1}, yellow{1, 0.92f, 0.016f, 1}, green{0, 1, 0, 1};
  struct Case { float rate; const char* text; Color color; } cases[] = {
      {14.5f, "14.50 FPS", red}, {24.99f, "24.99 FPS", yellow}, {25, "25.00 FPS", green}, {15, "15.00 FPS", yellow}, {60, "60.00 FPS", green}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TearDown();
    SetUp();
    Text& text = Display();
    Frames(1, 1.f / c.rate);
    EXPECT_EQ(text.text, "") << "nothing before the first interval";
    // Together with the first frame this passes the 0.5 s interval once, even at the slowest rate.
    RunFor(0.6f, 1.f / c.rate);
    EXPECT_EQ(text.text, c.text);
    EXPECT_EQ(text.color, c.color);
  }
}

TEST_F(FpsCounterTest, EachUpdateAveragesOnlyItsOwnFrames) {
  Text& text = Display();
  Frames(4, 1.f / 8);
  EXPECT_EQ(text.text, "8.00 FPS");
  Frames(8, 1.f / 32);
  EXPECT_EQ(text.text, "8.00 FPS") << "half an interval";
  Frames(4, 1.f / 16);
  // The display averages the rates of the single frames: (8 * 32 + 4 * 16) / 12 = 26.67. Dividing
  // 12 frames by the 0.5 s they took would give 24.
  EXPECT_EQ(text.text, "26.67 FPS") << "8 frames at 32 and 4 at 16";
}

TEST_F(FpsCounterTest, PausedFramesAreLeftOut) {
  Text& text = Display();
  Time::timeScale = 0;
  // Two seconds is four intervals, so a counter that ran on unscaled time would already have
  // written a text.
  RunFor(2, 1.f / 30);
  EXPECT_EQ(text.text, "");
  Time::timeScale = 1;
  RunFor(0.55f, 1.f / 30);
  EXPECT_EQ(text.text, "30.00 FPS");
}

TEST_F(FpsCounterTest, TheLaunchOptionKeepsTheDisplayForTheRunOrRemovesIt) {
  const json display = {{"name", "FPSDisplay"}, {"components", {{{"type", "FpsCounterOption"}}}},
                        {"children", {{{"name", "Rate"}, {"components", {{{"type", "Text"}}, {{"type", "FPS_Counter"}}}}}}}};
  SceneLoader::InstantiateJson(display, nullptr, "t");
  Frames(1);
  EXPECT_EQ(FindObject("FPSDisplay"), nullptr) << "off without --fps-counter";

  LaunchOptions::Current().fpsCounter = true;
  // Two copies are made before any frame runs, so the duplicate has to be settled between them in
  // the next frame.
  SceneLoader::InstantiateJson(display, nullptr, "t");
  SceneLoader::InstantiateJson(display, nullptr, "t");
  Frames(1);
  int kept = 0;
  // Counts the roots of the kept-alive scene, which shows that the survivor was moved there as
  // well as being the only one.
  for (auto& root : Engine::Get().KeptAliveScene()->roots) kept += root->name == "FPSDisplay";
  EXPECT_EQ(kept, 1) << "a second copy removes itself";
  EXPECT_NE(FindObject("Rate"), nullptr);
}

// --- Scene-dependent display ---

TEST_F(DecorationsTest, TopGamesShowsOnlyInTheFirstTwoScenesOfTheList) {
  // Positions 1 and 2 sit on either side of the limit.
  struct Case { int position; bool shown; } cases[] = {{0, true}, {1, true}, {2, false}, {5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    TearDown();
    SetUp();
    Engine::Get().CreateEmptyScene("Here", c.position);
    GameObject& top = Make("TopGames", json::array());
    Make("Switch", {{{"type", "ActiveThisInScene"}, {"TopGames", "TopGames"}}});
    Frames(1);
    EXPECT_EQ(top.activeSelf(), c.shown);
    // Switching the object on from outside must not last: at positions 2 and 5 the next frame
    // hides it again.
    top.SetActive(true);
    Frames(1);
    EXPECT_EQ(top.activeSelf(), c.shown) << "checked every frame";
  }
}

}  // namespace
