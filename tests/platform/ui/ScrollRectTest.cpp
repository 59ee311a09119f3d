// Scroll views: dragging, coasting with its deceleration, stopping, the
// springs at the ends, and presses on controls inside a view.
#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/InterfaceFixture.h"

namespace {

constexpr float kDt = 1.0f / 60;

// A 200 x 200 view at the screen's centre over a row of 4000 x 200, which can
// move along x from +1900 (its left end in view) to -1900 (its right end).
class ScrollRectTest : public InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    GameObject& canvas = MakeCanvas("Canvas");
    view_ = MakeImage(canvas, "View", {0, 0}, {200, 200}).gameObject();
    view_->AddComponent<RectMask2D>();
    content_ = &MakeRect(*view_, "Content", {1900, 0}, {4000, 200});
    scroll_ = view_->AddComponent<ScrollRect>();
    scroll_->content.Reset(content_);
    scroll_->vertical = false;
  }

  float x() const { return content_->rect->anchoredPosition.x; }

  // Drags the pointer by `dx` pixels in `steps` frames, then releases it there.
  void Flick(float dx, int steps) {
    Press({0, 0});
    for (int i = 1; i <= steps; ++i) MoveTo({dx * i / steps, 0});
    Release({dx, 0});
  }

  GameObject* view_ = nullptr;
  GameObject* content_ = nullptr;
  ScrollRect* scroll_ = nullptr;
};

TEST_F(ScrollRectTest, DragMovesTheContentWithThePointer) {
  Press({0, 0});
  MoveTo({-40, 30});
  MoveTo({-120, 30});
  EXPECT_TRUE(scroll_->dragging());
  EXPECT_FLOAT_EQ(x(), 1900 - 120);
  EXPECT_FLOAT_EQ(content_->rect->anchoredPosition.y, 0) << "a horizontal view keeps its y";
  Release({-120, 30});
  EXPECT_FALSE(scroll_->dragging());
}

TEST_F(ScrollRectTest, FlickCoastsAndSlowsBelow100InThePredictedTime) {
  Flick(-300, 6);  // 300 px in a tenth of a second
  const float v0 = scroll_->velocity.x;
  ASSERT_LT(v0, -1000) << "a fast flick leaves a fast list";
  const float atRelease = x();
  // velocity = v0 * rate^t reaches 100 after t = ln(100 / |v0|) / ln(rate).
  const float predicted = std::log(100 / std::abs(v0)) / std::log(scroll_->decelerationRate);
  float elapsed = 0;
  while (std::abs(scroll_->velocity.x) >= 100 && elapsed < 10) {
    Frames(1, kDt);
    elapsed += kDt;
  }
  EXPECT_NEAR(elapsed, predicted, 1.5f * kDt);
  EXPECT_LT(x(), atRelease - 300) << "it coasted on after the release";
}

TEST_F(ScrollRectTest, SettingVelocityToZeroOrPressingStopsTheCoasting) {
  Flick(-300, 6);
  Frames(5);
  scroll_->velocity = {0, 0};
  const float stoppedAt = x();
  Frames(10);
  EXPECT_FLOAT_EQ(x(), stoppedAt);

  Flick(-300, 6);
  Press({0, 0});
  EXPECT_FLOAT_EQ(scroll_->velocity.x, 0) << "a touch stops a coasting list";
  const float heldAt = x();
  Frames(10);
  EXPECT_FLOAT_EQ(x(), heldAt);
  Release({0, 0});
}

TEST_F(ScrollRectTest, SpeedCoastsInUnscaledTimeWhileTheGameIsPaused) {
  Time::timeScale = 0;
  Flick(-300, 6);
  const float atRelease = x();
  Frames(10);
  EXPECT_LT(x(), atRelease - 100);
}

struct EndCase {
  const char* name;
  ScrollRect::MovementType type;
  bool stretchesPastTheEnd;  // while dragged 150 px past it
  bool followsThePointer;
  float restsAt;  // a second after the release
};

class ScrollEndTest : public ScrollRectTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ScrollEndTest, DraggingPastTheEnd) {
  scroll_->movementType = GetParam().type;
  scroll_->inertia = false;
  Press({0, 0});
  MoveTo({75, 0});
  MoveTo({150, 0});
  if (GetParam().followsThePointer) {
    EXPECT_FLOAT_EQ(x(), 2050);
  } else if (GetParam().stretchesPastTheEnd) {
    EXPECT_GT(x(), 1900);
    EXPECT_LT(x(), 2050) << "the stretch gives less than the pointer asks";
  } else {
    EXPECT_FLOAT_EQ(x(), 1900);
  }
  Release({150, 0});
  RunFor(1);
  EXPECT_NEAR(x(), GetParam().restsAt, 0.5f);
  EXPECT_FLOAT_EQ(scroll_->velocity.x, 0);
}

INSTANTIATE_TEST_SUITE_P(Types, ScrollEndTest,
                         ::testing::Values(EndCase{"Elastic", ScrollRect::MovementType::Elastic, true, false, 1900},
                                           EndCase{"Clamped", ScrollRect::MovementType::Clamped, false, false, 1900},
                                           EndCase{"Unrestricted", ScrollRect::MovementType::Unrestricted, true, true, 2050}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollRectTest, ElasticFlickPastTheEndComesBackToIt) {
  Flick(250, 5);  // towards the left end it already shows
  RunFor(2);
  EXPECT_NEAR(x(), 1900, 0.5f);
}

TEST_F(ScrollRectTest, ButtonInTheViewClicksOnATapButNotOnADrag) {
  int clicks = 0;
  // The content's centre is 1900 units right of the view's; this item sits in view.
  MakeButton(*content_, "Item", {-1900, 0}, {180, 180}, clicks);
  Flick(-100, 4);
  EXPECT_EQ(clicks, 0) << "a drag is no click";
  scroll_->velocity = {};
  content_->rect->anchoredPosition.x = 1900;
  Frames(1);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  Press({0, 0});
  MoveTo({3, 0});  // within the drag threshold
  Release({3, 0});
  EXPECT_EQ(clicks, 2) << "a small wobble is still a tap";
}

TEST_F(ScrollRectTest, MaskHidesItemsOutsideTheViewFromThePointer) {
  int clicks = 0;
  MakeButton(*content_, "Beyond", {-1900 + 300, 0}, {180, 180}, clicks);  // right of the view
  Tap({300, 0});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromTheLeftEndToTheRight) {
  Frames(1);
  EXPECT_NEAR(scroll_->normalizedPosition().x, 0, 1e-4);
  scroll_->SetHorizontalNormalizedPosition(1);
  EXPECT_NEAR(x(), -1900, 1e-2);
  scroll_->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(x(), 0, 1e-2);
  EXPECT_NEAR(scroll_->horizontalNormalizedPosition(), 0.5f, 1e-4);
}

}  // namespace
