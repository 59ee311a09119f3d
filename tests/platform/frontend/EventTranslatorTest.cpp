/*
 * Feeds hand-made SDL events to an EventTranslator and checks where they come out: in the Input
 * state, in the engine's pause and quit signals, or in the WindowRequest that Handle returns.
 * Tests of input run a frame between sending and checking, since presses, releases and touch
 * phases are seen frame by frame; the pause, quit and window request checks need none. The fixture
 * sets the pointer mapping before any event is sent, because the expected positions depend on it.
 */
#include "platform/frontend/EventTranslator.h"

#include <vector>

#include "platform/input/Input.h"
#include "tests/support/TestEngine.h"

namespace {

class EventTranslatorTest : public TestEngine {
 protected:
  void SetUp() override {
    TestEngine::SetUp();
    // A HiDPI window: 640x360 window units over 1280x720 pixels.
    events_.mapping = PointerMapping{640, 360, 1280, 720};
    // Keeps the pause changes in order, so a test can tell one pause from two.
    engine().AddPauseListener([this](bool paused) { pauses_.push_back(paused); });
  }

  WindowRequest Send(const SDL_Event& e) { return events_.Handle(e); }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union whose motion and button members lay out their fields differently, so
    // the one that fits the type must be filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = button;
    }
    return e;
  }
  // SDL gives finger positions as fractions of the window, from 0 to 1 starting at the top left,
  // not in window units as for the mouse.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
    return e;
  }
  static SDL_Event Key(Uint32 type, SDL_Scancode code, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
  }
  static SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }

  EventTranslator events_;
  std::vector<bool> pauses_;
};

TEST_F(EventTranslatorTest, MouseBecomesThePrimaryPointerInDrawablePixelsFromTheBottom) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // x is 100 * 1280 / 640 = 200; y 50 becomes 100 pixels from the top, hence 720 - 100 from the
  // bottom.
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 200);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 720 - 100);
  Send(Mouse(SDL_MOUSEMOTION, 110, 60));
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // Ten units right and ten down are 20 pixels each way, and down is negative because y counts
  // from the bottom.
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 20);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.y, -20);
  Send(Mouse(SDL_MOUSEBUTTONUP, 110, 60));
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(EventTranslatorTest, OtherButtonsAndTheMouseCopiesOfTouchesAreIgnored) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));
  // SDL marks the mouse events it makes from touches with this id; taking them as well would count
  // one finger twice.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(EventTranslatorTest, FirstFingerIsPrimaryAndFurtherFingersAreMoreTouches) {
  Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
  Send(Finger(SDL_FINGERDOWN, 78, 0.75f, 0.25f));
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // 0.25 * 1280 = 320, and halfway down is 720 - 360 = 360. The second finger, a quarter down, is
  // at 720 - 180 = 540.
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 320);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 360);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_FLOAT_EQ(Input::GetTouch(1).position.y, 540);

  Send(Finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The release has a frame of its own; the count is checked one frame later, when just the second
  // finger is left.
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  // A new finger takes the free primary slot again.
  Send(Finger(SDL_FINGERDOWN, 79, 0.5f, 0.5f));
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(EventTranslatorTest, EscapeAndTheBackKeyAreTheBackKeyWithoutRepeats) {
  for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    Send(Key(SDL_KEYDOWN, code));
    Send(Key(SDL_KEYDOWN, code, 0, 1));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << code;
    Send(Key(SDL_KEYUP, code));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape)) << code;
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << "a repeat must not press again";
  }
}

TEST_F(EventTranslatorTest, TheGamesKeysReachTheInputModel) {
  const std::pair<SDL_Scancode, KeyCode> cases[] = {
      {SDL_SCANCODE_SPACE, KeyCode::Space},      {SDL_SCANCODE_RETURN, KeyCode::Return},
      {SDL_SCANCODE_KP_ENTER, KeyCode::Return},  {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
      {SDL_SCANCODE_RIGHT, KeyCode::RightArrow}, {SDL_SCANCODE_UP, KeyCode::UpArrow},
      {SDL_SCANCODE_DOWN, KeyCode::DownArrow},   {SDL_SCANCODE_TAB, KeyCode::Tab},
  };
  for (auto [code, key] : cases) {
    SCOPED_TRACE(code);
    Send(Key(SDL_KEYDOWN, code));
    Send(Key(SDL_KEYDOWN, code, 0, 1));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(key));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(key)) << "a repeat is no new press: a held key gathers power";
    EXPECT_TRUE(Input::GetKey(key));
    Send(Key(SDL_KEYUP, code));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(key));
  }
}

TEST_F(EventTranslatorTest, AltEnterIsTheWindowsAndNotTheGames) {
  Send(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT));
  Frames(1);
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
  // Sent without Alt, as when Alt is let go first. The game never saw the press, so it must not
  // see a release either.
  Send(Key(SDL_KEYUP, SDL_SCANCODE_RETURN));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return));
}

TEST_F(EventTranslatorTest, ShiftIsHeldWhileEitherShiftKeyIs) {
  // Both keys map to the one KeyCode::Shift, so letting go of the first must not release it.
  Send(Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT));
  Send(Key(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT));
  Frames(1);
  EXPECT_TRUE(Input::GetKey(KeyCode::Shift));
  Send(Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT));
  Frames(1);
  EXPECT_TRUE(Input::GetKey(KeyCode::Shift)) << "the right one is still down";
  Send(Key(SDL_KEYUP, SDL_SCANCODE_RSHIFT));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Shift));
}

TEST_F(EventTranslatorTest, FocusLossOrMinimisingPausesOnceAndResumesWhenBothAreOver) {
  // Two reasons to pause overlap: the second adds no new pause, and regaining focus ends just the
  // first, so false is recorded only at the restore.
  Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(pauses_, std::vector<bool>{true}) << "still minimised";
  Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_EQ(pauses_, (std::vector<bool>{true, false}));
  EXPECT_FALSE(events_.paused());
}

TEST_F(EventTranslatorTest, ClosingTheWindowAsksTheEngineToQuit) {
  EXPECT_FALSE(engine().quitRequested());
  // No frame runs before the check, so Handle itself must have made the request by the time it
  // returns.
  Send(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(EventTranslatorTest, ANewSizeAndLostPixelsAreHandedBack) {
  // These two are answered through the return value, which leaves the resizing or redrawing to the
  // caller.
  EXPECT_EQ(Send(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)), WindowRequest::SizeChanged);
  EXPECT_EQ(Send(WindowEvent(SDL_WINDOWEVENT_EXPOSED)), WindowRequest::Repaint);
}

}  // namespace
