// A gamepad's events as SDL delivers them, into the game's keys: its
// buttons, the stick with its two thresholds, several pads at once, a pad
// pulled out while held. No pad is plugged into this machine: the events are
// made here, as SDL makes them.
#include "platform/frontend/Gamepads.h"

#include "platform/input/Input.h"
#include "tests/support/TestEngine.h"

namespace {

// Holds one Gamepads and feeds it hand-made SDL events. The tests then run a frame and read the
// keys through the static Input, so a lean or press counts only once Frames has run. None of the
// pads used by id here is announced by an added event first: a button or axis event alone is
// enough to work the keys.
class GamepadsTest : public TestEngine {
 protected:
  void Button(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad, e.cbutton.button = Uint8(button), e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    EXPECT_TRUE(pads_.Handle(e));
  }
  // `lean` runs from -1 to 1 and is scaled to SDL's 16-bit axis: 0.6 becomes 19660 and -1 becomes
  // -32767. A lean beyond that range would not fit Sint16.
  void Stick(SDL_JoystickID pad, SDL_GameControllerAxis axis, float lean) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad, e.caxis.axis = Uint8(axis), e.caxis.value = Sint16(lean * 32767);
    EXPECT_TRUE(pads_.Handle(e));
  }
  void Unplug(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    // In a removed event `which` is the pad's instance id, the same number its button and axis
    // events carry.
    e.cdevice.which = pad;
    EXPECT_TRUE(pads_.Handle(e));
  }

  Gamepads pads_;
};

TEST_F(GamepadsTest, ButtonsAreTheGamesKeysAndBIsTheBackKey) {
  const std::pair<SDL_GameControllerButton, KeyCode> cases[] = {
      {SDL_CONTROLLER_BUTTON_A, KeyCode::GamepadA},
      {SDL_CONTROLLER_BUTTON_B, KeyCode::Escape},
      {SDL_CONTROLLER_BUTTON_START, KeyCode::GamepadStart},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::GamepadLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::GamepadRight},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::GamepadUp},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::GamepadDown},
  };
  // Press and release each get a frame of their own, since GetKeyDown and GetKeyUp tell of a
  // change in the current frame.
  for (auto [button, key] : cases) {
    SCOPED_TRACE(int(button));
    Button(3, button, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(key));
    Button(3, button, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(key));
  }
  Button(3, SDL_CONTROLLER_BUTTON_Y, true);  // not the game's
  Frames(1);
  // Going through all the key codes also catches a key from the loop above that stayed down.
  for (int k = 0; k < kKeyCodeCount; ++k) EXPECT_FALSE(Input::GetKey(KeyCode(k))) << k;
}

TEST_F(GamepadsTest, TheStickPressesPastHalfAndReleasesOnlyInsideAThird) {
  struct Step {
    float lean;
    bool right, left;
  };
  // The order matters, as each step starts from the state the last one left: 0.45 from rest
  // presses nothing, yet 0.4 after 0.6 still holds. The left side works the same by size: -0.7
  // presses, and -0.35 keeps, being still beyond a third.
  const Step steps[] = {
      {0.45f, false, false}, {0.6f, true, false},  {0.4f, true, false},   // between the two: kept
      {0.2f, false, false},  {-0.7f, false, true}, {-0.35f, false, true}, {0.f, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.lean);
    Stick(1, SDL_CONTROLLER_AXIS_LEFTX, s.lean);
    Frames(1);
    EXPECT_EQ(Input::GetKey(KeyCode::GamepadRight), s.right);
    EXPECT_EQ(Input::GetKey(KeyCode::GamepadLeft), s.left);
  }
  Stick(1, SDL_CONTROLLER_AXIS_LEFTY, 0.9f);  // SDL's y grows downwards
  Frames(1);
  EXPECT_TRUE(Input::GetKey(KeyCode::GamepadDown));
  Stick(1, SDL_CONTROLLER_AXIS_RIGHTX, 1.f);  // the other stick is not the game's
  Frames(1);
  EXPECT_FALSE(Input::GetKey(KeyCode::GamepadRight));
}

TEST_F(GamepadsTest, ADirectionIsHeldWhileAnyPadOrStickHoldsIt) {
  Button(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  Stick(1, SDL_CONTROLLER_AXIS_LEFTX, -1.f);
  Stick(2, SDL_CONTROLLER_AXIS_LEFTX, -1.f);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::GamepadLeft));
  // Two of the three holders let go here, both on pad 1. Were the key a plain on/off flag, either
  // release would lift it while pad 2 still leans.
  Button(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  Stick(1, SDL_CONTROLLER_AXIS_LEFTX, 0.f);
  Frames(1);
  EXPECT_TRUE(Input::GetKey(KeyCode::GamepadLeft)) << "the second pad still leans left";
  Stick(2, SDL_CONTROLLER_AXIS_LEFTX, 0.f);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::GamepadLeft));
}

TEST_F(GamepadsTest, APadPulledOutLetsGoOfWhatItHeld) {
  Button(4, SDL_CONTROLLER_BUTTON_A, true);
  Stick(4, SDL_CONTROLLER_AXIS_LEFTY, -1.f);
  Frames(1);
  ASSERT_TRUE(Input::GetKey(KeyCode::GamepadA));
  // No button-up or centred-stick event comes first, so the removal itself has to lift both the
  // button's key and the stick's.
  Unplug(4);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::GamepadA)) << "no flick key stuck down";
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::GamepadUp));
  EXPECT_EQ(pads_.connected(), 0);
}

TEST_F(GamepadsTest, APlugThatCannotBeOpenedIsLoggedAndLeavesNoPad) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEADDED;
  // In an added event `which` is a device index, unlike the instance id used elsewhere. Handle
  // still returns true: the answer says whose event it was, not whether the opening worked.
  e.cdevice.which = 7;  // there is no such device here
  EXPECT_TRUE(pads_.Handle(e));
  EXPECT_EQ(pads_.connected(), 0);
  EXPECT_TRUE(Logged("cannot be opened"));
  pads_.Vibrate({0.1f, 1.f});  // nothing to rumble: nothing happens
  SDL_Event other{};
  other.type = SDL_KEYDOWN;
  EXPECT_FALSE(pads_.Handle(other)) << "a key is no gamepad's";
}

}  // namespace
