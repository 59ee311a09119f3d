/*
 * Queues pointer and key events as the platform would and steps frames to check what a game reads
 * in each one. Queued events take effect when a frame begins: the "down" and "up" answers last a
 * single frame, while "held" lasts from press to release. A press and release queued together are
 * spread over two frames so that the game sees both. The checks therefore depend on exactly how
 * many frames ran since the events were queued. The later tests read the same keys through
 * InputActions, which joins several keys into one action.
 */
#include "platform/input/Input.h"

#include <vector>

#include "platform/input/InputActions.h"
#include "tests/support/TestEngine.h"

namespace {

class InputTest : public TestEngine {};

TEST_F(InputTest, QuickClickInOneFrameIsSpreadOverTwoFrames) {
  Input::QueuePointerDown(0, {10, 20});
  // Released at x = 12 before any frame has run. The first frame shows only the press; the second
  // shows the release and the new position.
  Input::QueuePointerUp(0, {12, 20});
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // The same pointer appears both as mouse button 0 and as a touch, and the touch stays listed for
  // the frame in which it ends.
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
  // The first frame reports Began, the second Stationary because nothing moved.
  Frames(2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::QueuePointerMove(0, {5, 3});
  Input::QueuePointerMove(0, {8, 4});
  Frames(1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  // Two moves in one frame are joined: the delta runs from the last frame's position (0, 0) to (8,
  // 4), not from the move before, which would give 3 and 1.
  EXPECT_FLOAT_EQ(t.deltaPosition.x, 8);
  EXPECT_FLOAT_EQ(t.deltaPosition.y, 4);
}

TEST_F(InputTest, SecondFingerIsHiddenWhenMultiTouchIsOff) {
  Input::QueuePointerDown(0, {0, 0});
  Input::QueuePointerDown(1, {50, 50});
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 2);
  // Takes effect on the next read, without a frame in between, and leaves the first finger
  // visible.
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

TEST_F(InputTest, EachKeyIsDownHeldAndUpOnItsOwn) {
  // Only the press of Space is queued, while the arrow gets a press and a release. In the second
  // frame one is held and the other goes up.
  Input::QueueKey(KeyCode::Space, true);
  Input::QueueKeyPress(KeyCode::LeftArrow);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space)) << "still held";
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, AKeyAlreadyDownIsNotPressedAgainNorReleasedTwice) {
  Input::QueueKey(KeyCode::GamepadLeft, true);  // the d-pad
  Frames(1);
  Input::QueueKey(KeyCode::GamepadLeft, true);  // and the stick
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::GamepadLeft));
  Input::QueueKey(KeyCode::GamepadLeft, false);
  Input::QueueKey(KeyCode::GamepadLeft, false);
  // The first release is seen in the first of these frames. Were the second one counted as well,
  // it would show as another release in the next.
  Frames(2);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::GamepadLeft)) << "released once, in the frame before";
  EXPECT_FALSE(Input::GetKey(KeyCode::GamepadLeft));
}

TEST_F(InputTest, AFrameTakenFromTheGameForgetsHeldKeys) {
  Input::QueueKey(KeyCode::Return, true);
  Frames(1);
  // Clears the held key at once. The physical release still arrives later and must pass unnoticed.
  Input::DiscardFrame();
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
  Input::QueueKey(KeyCode::Return, false);
  Frames(1);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return)) << "no release of a press the game never saw";
}

// Each case presses a set of keys and asks about one action. Tab means Next or Previous depending
// on Shift, so both are checked with and without it.
TEST_F(InputTest, ActionsGatherTheirKeysAndButtons) {
  struct Case {
    std::vector<KeyCode> pressed;
    InputAction action;
    bool down;
  };
  const Case cases[] = {
      {{KeyCode::Space}, InputAction::Submit, true},
      {{KeyCode::Return}, InputAction::Submit, true},
      {{KeyCode::GamepadA}, InputAction::Submit, true},
      {{KeyCode::Escape}, InputAction::Submit, false},
      {{KeyCode::LeftArrow}, InputAction::Left, true},
      {{KeyCode::GamepadLeft}, InputAction::Left, true},
      {{KeyCode::GamepadRight}, InputAction::Left, false},
      {{KeyCode::GamepadDown}, InputAction::Down, true},
      {{KeyCode::UpArrow}, InputAction::Up, true},
      {{KeyCode::Tab}, InputAction::Next, true},
      {{KeyCode::Tab}, InputAction::Previous, false},
      {{KeyCode::Shift, KeyCode::Tab}, InputAction::Previous, true},
      {{KeyCode::Shift, KeyCode::Tab}, InputAction::Next, false},
      {{KeyCode::GamepadStart}, InputAction::Pause, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << static_cast<int>(c.action) << ", first key "
                                    << static_cast<int>(c.pressed.front()));
    // All presses go in before any release, so Shift is already down when Tab is pressed. The
    // releases wait for the following frame.
    for (KeyCode key : c.pressed) Input::QueueKey(key, true);
    for (KeyCode key : c.pressed) Input::QueueKey(key, false);
    Frames(1);
    EXPECT_EQ(InputActions::Down(c.action), c.down);
    EXPECT_EQ(InputActions::Held(c.action), c.down);
    // One frame takes in the releases and another lets the "up" state pass, so the next case
    // starts with no key down.
    Frames(2);
    EXPECT_FALSE(InputActions::Held(c.action));
  }
}

TEST_F(InputTest, SubmitIsReleasedOnlyWhenItsLastKeyGoesUp) {
  Input::QueueKey(KeyCode::Space, true);
  Input::QueueKey(KeyCode::GamepadA, true);
  Frames(1);
  Input::QueueKey(KeyCode::Space, false);
  Frames(1);
  // Space did go up in this frame, so the action's release cannot simply be the release of any one
  // of its keys.
  EXPECT_FALSE(InputActions::Up(InputAction::Submit)) << "A is still held";
  EXPECT_TRUE(InputActions::Held(InputAction::Submit));
  Input::QueueKey(KeyCode::GamepadA, false);
  Frames(1);
  EXPECT_TRUE(InputActions::Up(InputAction::Submit));
}

}  // namespace
