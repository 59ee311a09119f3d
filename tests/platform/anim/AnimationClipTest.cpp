/*
 * Checks how clip files become curves and events, and what is left of them when they are faulty.
 * Clips are written as real files, loaded by name and compared with the expected keys, lengths and
 * log lines. Loading always has to give a clip, never null, with the sound parts kept. Since a
 * clip is read once per name, each text needs a name not yet loaded in that test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Log.h"
#include "tests/platform/anim/AnimTestSupport.h"

namespace {
using json = nlohmann::json;

// Between keys the value is linear: at 0.75, halfway from 10 to 20, it is 15, and at 1.5, halfway
// from 20 to 0, it is 10. With `step` the earlier key's value holds until the next key's very
// time, so 0.99 still gives 10 and 1 gives 20.
TEST(AnimCurve, InterpolatesBetweenKeysAndHoldsOutside) {
  AnimCurve c;
  c.keys = {{0.5f, 10}, {1, 20}, {2, 0}};
  EXPECT_FLOAT_EQ(c.Evaluate(0), 10);
  EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 15);
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 10);
  EXPECT_FLOAT_EQ(c.Evaluate(9), 0);
  c.step = true;
  EXPECT_FLOAT_EQ(c.Evaluate(0.99f), 10);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 20);
}

TEST_F(AnimTest, ClipFileIsReadWithItsDefaults) {
  // Keys and events are out of order on purpose, to show that loading sorts them. The last key
  // lies at 0.4 and the last event at 0.6, which makes the length 0.6.
  WriteClip("Fade", R"({"curves": [{"path": "A/B", "property": "alpha", "keys": [[0.4, 0], [0, 1]]},
                                   {"property": "active", "keys": [[0, 1]]}],
                        "events": [{"t": 0.6, "op": "Done", "arg": "x"}, {"t": 0.1, "op": "Begin"}]})");
  auto clip = AnimationClip::Load("Fade");
  EXPECT_EQ(clip->name, "Fade");
  EXPECT_FLOAT_EQ(clip->length, 0.6f);  // the last key or event
  EXPECT_FALSE(clip->loop);
  ASSERT_EQ(clip->curves.size(), 2u);
  EXPECT_EQ(clip->curves[0].path, "A/B");
  EXPECT_FLOAT_EQ(clip->curves[0].keys[0].t, 0);  // keys sorted
  EXPECT_TRUE(clip->curves[1].step);             // "active" always steps
  ASSERT_EQ(clip->events.size(), 2u);
  EXPECT_EQ(clip->events[0].op, "Begin");  // events sorted
  EXPECT_EQ(std::get<std::string>(clip->events[1].arg), "x");
  // Compares the pointers, not the contents: the second load must return the same clip object.
  EXPECT_EQ(AnimationClip::Load("Fade"), clip);  // read once
  EXPECT_EQ(Log::Captured(), "");
}

struct BrokenCase {
  const char* name;
  const char* text;       // nullptr: no file at all
  const char* logged;     // after "FILE: "
  // Curves that survive the fault. In BadProperty the first of two curves is dropped and the
  // second stays, so 1.
  size_t curvesLeft;
};

// Far deeper than any clip; copying such a value would exhaust the stack.
const std::string kDeepClip = R"({"curves": )" + std::string(200000, '[') + std::string(200000, ']') + "}";

class BrokenClipTest : public AnimTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenClipTest, IsLoggedWithItsFileAndKeepsWhatIsSound) {
  const BrokenCase& c = GetParam();
  // A case without text writes no file, which is how the missing file and the refused name are
  // tested.
  if (c.text) WriteClip(c.name, c.text);
  auto clip = AnimationClip::Load(c.name);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->curves.size(), c.curvesLeft);
  const std::string file = (dir_ / "scenes" / "anims" / (std::string(c.name) + ".json")).string();
  EXPECT_TRUE(Logged(file + ": " + c.logged)) << Log::Captured();
  // Emptied so that the second load can be seen to log nothing: a broken clip is remembered just
  // as a sound one is.
  Log::ClearCaptured();
  AnimationClip::Load(c.name);
  EXPECT_EQ(Log::Captured(), "");  // reported once
}

// Each case's name serves as clip name, file name and test name. Test names may not hold dots or
// percent signs, so the function at the end calls the last case "Escape".
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenClipTest,
    ::testing::Values(
        BrokenCase{"Missing", nullptr, "cannot read the file", 0},
        BrokenCase{"Truncated", R"({"curves": [{"property": )", "not valid JSON", 0},
        // The reader fails such a number with another kind of exception than a syntax error.
        BrokenCase{"NumberBeyondDouble", R"({"length": 1e999})", "not valid JSON", 0},
        BrokenCase{"NotAnObject", "[1, 2]", "a clip must be a JSON object", 0},
        BrokenCase{"DeeplyNested", kDeepClip.c_str(), "nested too deeply for a clip", 0},
        BrokenCase{"BadProperty", R"({"curves": [{"property": "wobble", "keys": [[0, 1]]}, {"property": "scale.x", "keys": [[0, 1]]}]})",
                   "curve 0: unknown property \"wobble\"", 1},
        BrokenCase{"BadKeys", R"({"curves": [{"property": "scale.x", "keys": [[0, "big"]]}]})", "curve 0: a key is not [time, value]", 0},
        BrokenCase{"NoKeys", R"({"curves": [{"property": "scale.x", "keys": []}]})", "curve 0: \"keys\" must be a non-empty list", 0},
        BrokenCase{"BadEvent", R"({"events": [{"t": -1, "op": "X"}]})", "event 0: \"t\" must be a time of 0 or more", 0},
        BrokenCase{"LateEvent", R"({"length": 0.5, "events": [{"t": 2, "op": "X"}]})", "an event lies after the clip's length", 0},
        BrokenCase{"BadLength", R"({"length": "long", "curves": [{"property": "scale.x", "keys": [[1, 1]]}]})",
                   "\"length\" must be a number of 0 or more", 1},
        BrokenCase{"..%2Fescape", nullptr, "not a valid clip name", 0}),
    [](const auto& info) { return std::string(info.param.name[0] == '.' ? "Escape" : info.param.name); });

TEST_F(AnimTest, PathLikeClipNamesAreRefused) {
  for (const char* name : {"../scenes", "sub/clip", ""}) {
    auto clip = AnimationClip::Load(name);
    EXPECT_TRUE(clip->curves.empty() && clip->events.empty());
  }
  // Asked once after the loop, so it shows that a refusal was logged, not that each of the three
  // names was.
  EXPECT_TRUE(Logged("not a valid clip name"));
}

TEST_F(AnimTest, BrokenClipPlaysAsAnEmptyState) {
  WriteClip("Broken", "{ not json");
  GameObject& o = Build(R"({"name": "B", "components": [{"type": "Animator", "controller": {
      "states": [{"name": "Idle"}, {"name": "Broken", "clip": "Broken"}]}}]})");
  auto& animator = *o.GetComponent<Animator>();
  animator.Play("Broken");
  Frames(10);
  // The state is entered although its clip could not be read, so a controller's logic goes on
  // without the animation.
  EXPECT_TRUE(animator.IsInState("Broken"));
  EXPECT_TRUE(Logged("Broken.json: not valid JSON"));
}
}  // namespace
