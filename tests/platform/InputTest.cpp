#include "platform/input/Input.h"

#include "tests/support/TestEngine.h"

namespace {

class InputTest : public TestEngine {};

TEST_F(InputTest, QuickClickInOneFrameIsSpreadOverTwoFrames) {
  Input::QueuePointerDown(0, {10, 20});
  Input::QueuePointerUp(0, {12, 20});
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 12);
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, HeldPointerIsStationaryThenMovedWithDelta) {
  Input::QueuePointerDown(0, {0, 0});
  Frames(2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::QueuePointerMove(0, {5, 3});
  Input::QueuePointerMove(0, {8, 4});
  Frames(1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(t.deltaPosition.x, 8);
  EXPECT_FLOAT_EQ(t.deltaPosition.y, 4);
}

TEST_F(InputTest, SecondFingerIsHiddenWhenMultiTouchIsOff) {
  Input::QueuePointerDown(0, {0, 0});
  Input::QueuePointerDown(1, {50, 50});
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 2);
  Input::multiTouchEnabled = false;
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputTest, BackKeyPressIsDownThenUp) {
  Input::QueueBackKeyPress();
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

}  // namespace
