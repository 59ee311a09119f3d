// `key NAME` presses a key as a player would: down for one frame's input and
// up at the next, or held for the seconds of its hold form.
#include <optional>
#include <sstream>
#include <string>

#include "platform/app/FrameLoop.h"
#include "platform/headless/Script.h"
#include "platform/input/Input.h"
#include "tests/support/TestEngine.h"

namespace {

class ScriptKeysTest : public TestEngine {
 protected:
  // What `key` held in each frame of the script, one letter a frame:
  // D down this frame, H held, U up this frame, . nothing.
  std::string Run(const std::string& script, KeyCode key) {
    std::optional<ScriptError> error;
    auto commands = ParseScript(script, error);
    EXPECT_FALSE(error) << error->Text();
    std::ostringstream out;
    ScriptRunner runner(out, true);
    runner.Add(std::move(commands));
    FrameLoopConfig config;
    std::string frames;
    config.endFrame = [&] { frames += Letter(key); };
    EXPECT_EQ(RunFrameLoop(config, &runner), 0);
    return frames;
  }
  static char Letter(KeyCode key) {
    if (Input::GetKeyDown(key)) return 'D';
    if (Input::GetKeyUp(key)) return 'U';
    return Input::GetKey(key) ? 'H' : '.';
  }
};

TEST_F(ScriptKeysTest, APressIsDownThenUpAndAHoldLastsItsSeconds) {
  struct Case {
    const char* script;
    KeyCode key;
    const char* frames;
  };
  const Case cases[] = {
      {"key space\nframes 1\n", KeyCode::Space, "DU."},
      {"key enter\nframes 1\n", KeyCode::Return, "DU."},
      {"key pad-a\nframes 1\n", KeyCode::GamepadA, "DU."},
      {"key pad-b\nframes 1\n", KeyCode::Escape, "DU."},
      // Six frames of 1/60 s in the hold, the release in the frame after.
      {"key space hold 0.1\nframes 1\n", KeyCode::Space, "DHHHHHU."},
      {"key left hold 0\nframes 1\n", KeyCode::LeftArrow, "DU"},  // as short as a press
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Run(c.script, c.key), c.frames);
  }
}

TEST_F(ScriptKeysTest, ShiftTabHoldsShiftWhileTabGoesDown) {
  EXPECT_EQ(Run("key shift+tab\nframes 1\n", KeyCode::Shift), "DU.");
  EXPECT_EQ(Run("key shift+tab\nframes 1\n", KeyCode::Tab), "DU.");
}

}  // namespace
