// The play scene's speed readout: revolutions per minute of a known speed,
// the smoothing of a sudden change, the mark at this spin's top speed, and a
// place in the HUD that covers neither the counters nor the spinner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "play/SpeedGauge.h"
#include "progress/GlobalVariables.h"
#include "tests/play/PlayScene.h"

namespace {

constexpr const char* kGauge = "Canvas/HUD/SpeedHolder";

class SpeedGaugeTest : public PlayScene {
 public:
  SpeedGauge& gauge() { return *Find(kGauge)->GetComponent<SpeedGauge>(); }
  std::string Reading() { return Find("Canvas/HUD/SpeedHolder/SpeedText")->GetComponent<Text>()->text; }
  float Fill() { return Find("Canvas/HUD/SpeedHolder/SpeedBar/SpeedFill")->GetComponent<Image>()->fillAmount; }
  GameObject* TopMark() { return Find("Canvas/HUD/SpeedHolder/SpeedBar/TopMark"); }
  // A spin that keeps its speed: no drag on either body.
  void SteadySpin(float degreesPerSecond) {
    spinnerBody().SetAngularDrag(0);
    shadowBody().SetAngularDrag(0);
    SetOmega(degreesPerSecond);
  }
};

TEST_F(SpeedGaugeTest, ReadsRevolutionsPerMinuteOfASteadySpinEitherWay) {
  struct Case {
    float degreesPerSecond;
    const char* reading;
  } cases[] = {{0, "0 RPM"}, {600, "100 RPM"}, {-1800, "300 RPM"}, {3010, "502 RPM"}, {4000, "667 RPM"}};
  LoadPlay();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degreesPerSecond);
    SteadySpin(c.degreesPerSecond);
    RunFor(0.5f, kFrame);
    EXPECT_EQ(Reading(), c.reading);
    EXPECT_NEAR(gauge().shownRpm, std::fabs(c.degreesPerSecond) / 6, 0.01f);
    EXPECT_NEAR(Fill(), std::fabs(c.degreesPerSecond) / 4000, 0.001f) << "full at the speed bound";
  }
}

TEST_F(SpeedGaugeTest, ASuddenChangeRampsInOverATenthOfASecond) {
  LoadPlay();
  SteadySpin(0);
  RunFor(0.5f, kFrame);
  SteadySpin(3000);
  Frames(1, kFrame);
  EXPECT_GT(gauge().shownRpm, 0) << "the change shows at once";
  EXPECT_LT(gauge().shownRpm, 200) << "but not all of it";
  Frames(2, kFrame);
  EXPECT_GT(gauge().shownRpm, 200);
  EXPECT_LT(gauge().shownRpm, 350) << "half-way after half the window";
  RunFor(0.1f, kFrame);
  EXPECT_EQ(Reading(), "500 RPM") << "all of it once the window has passed";
}

TEST_F(SpeedGaugeTest, TheMarkStaysAtThisSpinsTopUntilTheNextSpin) {
  LoadPlay();
  EXPECT_FALSE(TopMark()->activeSelf()) << "no spin yet";
  SetOmega(3000);  // the scene's own drag slows it from here
  RunFor(3, kFrame);
  ASSERT_LT(gauge().shownRpm, 400);
  EXPECT_TRUE(TopMark()->activeSelf());
  EXPECT_NEAR(TopMark()->rect->anchorMin.x, 0.75f, 0.001f) << "3000 of the 4000 bound";
  EXPECT_EQ(TopMark()->rect->anchorMax.x, TopMark()->rect->anchorMin.x);
  SetOmega(0);  // at rest: that spin has ended, its mark stays
  Frames(3, kFrame);
  EXPECT_NEAR(TopMark()->rect->anchorMin.x, 0.75f, 0.001f);
  SetOmega(1200);
  Frames(3, kFrame);
  EXPECT_NEAR(TopMark()->rect->anchorMin.x, 0.3f, 0.002f) << "a new spin, a new top";
}

TEST_F(SpeedGaugeTest, APausedGameHoldsItsReading) {
  LoadPlay();
  TapCentre();
  SteadySpin(1800);
  RunFor(0.5f, kFrame);
  spinner().PauseGame(Find("Canvas/PopUps/PopUpPause"));
  SetOmega(0);  // what the reading would fall to if the pause were not heeded
  RunFor(1, kFrame);
  EXPECT_EQ(Reading(), "300 RPM");
}

// The gauge's rectangle on screen against the counters' and against the
// circle the spinner turns in, at the desktop window, a phone held upright
// and an old 4:3 screen, in both modes (the timed mode shows the timer).
struct Shape {
  int width, height;
  bool timed;
};

class SpeedGaugeLayout : public SpeedGaugeTest, public ::testing::WithParamInterface<Shape> {};

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

float DistanceFrom(Vec2 p, const Rect& r) {
  const float dx = std::max({r.x - p.x, 0.f, p.x - (r.x + r.w)});
  const float dy = std::max({r.y - p.y, 0.f, p.y - (r.y + r.h)});
  return std::hypot(dx, dy);
}

TEST_P(SpeedGaugeLayout, CoversNoCounterAndNotTheSpinner) {
  const Shape shape = GetParam();
  Screen::width = shape.width;
  Screen::height = shape.height;
  GlobalVariables::timerMode = shape.timed;
  LoadPlay();
  Frames(2, kFrame);
  const Rect gaugeRect = Find(kGauge)->rect->screenRect;
  ASSERT_GT(gaugeRect.w, 0);
  const Rect screen{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
  EXPECT_TRUE(screen.Contains({gaugeRect.x, gaugeRect.y}) && screen.Contains({gaugeRect.x + gaugeRect.w, gaugeRect.y + gaugeRect.h}))
      << "on screen";
  for (const char* counter : {"Canvas/HUD/ScoreHolder", "Canvas/HUD/CoinsHolder", "Canvas/HUD/HiScoreHolder",
                              "Canvas/HUD/TimerHolder"}) {
    GameObject* o = Find(counter);
    if (!o->activeInHierarchy()) continue;
    EXPECT_FALSE(Overlap(gaugeRect, o->rect->screenRect)) << counter;
  }
  // The skin is 5.12 units across and turns about the world origin.
  Camera* camera = Camera::main();
  const Vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
  const Vec3 edge = camera->WorldToScreenPoint({2.56f, 0, 0});
  const float radius = std::fabs(edge.x - centre.x);
  EXPECT_GT(DistanceFrom({centre.x, centre.y}, gaugeRect), radius);
}

INSTANTIATE_TEST_SUITE_P(Screens, SpeedGaugeLayout,
                         ::testing::Values(Shape{1280, 720, false}, Shape{1280, 720, true}, Shape{720, 1280, false},
                                           Shape{720, 1280, true}, Shape{800, 600, false}, Shape{800, 600, true}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  (info.param.timed ? "Timed" : "Free");
                         });

}  // namespace
