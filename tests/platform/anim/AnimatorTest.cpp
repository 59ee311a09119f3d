/*
 * Runs animators frame by frame on objects built from JSON and checks their states, poses and
 * events. A test writes its clips first, then builds the object, then drives it by parameters or
 * Play and lets time pass with RunFor or Frames. The outcome is read from transforms and colours,
 * from the shared list of the probe component and from the captured log. Because that list is
 * shared, counts add up within a test unless it is cleared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Inspect.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tests/platform/anim/AnimTestSupport.h"
#include "tests/platform/anim/Swatch.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// A pop-up as the menus build it: an "IsOpen" parameter drives open and close
// clips that scale its animated holder and report their ends by events.
class PopUpTest : public AnimTest {
 protected:
  // The clips are written here, before any pop-up is built, because the controller refers to them
  // by file name. Both end events lie at 0.5 s, the time of the last key.
  void SetUp() override {
    AnimTest::SetUp();
    WriteClip("PopUpOpen", R"({"curves": [
        {"path": "AnimationHolder", "property": "scale.x", "keys": [[0, 0], [0.5, 1]]},
        {"path": "AnimationHolder", "property": "scale.y", "keys": [[0, 0], [0.5, 1]]}],
      "events": [{"t": 0.5, "op": "Opened"}]})");
    WriteClip("PopUpClose", R"({"curves": [
        {"path": "AnimationHolder", "property": "scale.x", "keys": [[0, 1], [0.5, 0]]}],
      "events": [{"t": 0.5, "op": "Closed"}]})");
  }
  // The mode is spliced into the JSON unescaped, so it must be plain text without quotes. The
  // holder starts at scale 0, which lets tests tell an animation that never ran from one that did.
  Animator& BuildPopUp(const std::string& updateMode) {
    GameObject& popUp = Build(R"({"name": "PopUp", "components": [
        {"type": "AnimProbe"},
        {"type": "Animator", "updateMode": ")" + updateMode + R"(", "controller": {
          "states": [{"name": "Idle"}, {"name": "Open", "clip": "PopUpOpen"}, {"name": "Close", "clip": "PopUpClose"}],
          "transitions": [{"from": "Idle", "to": "Open", "when": {"IsOpen": true}},
                          {"from": "Open", "to": "Close", "when": {"IsOpen": false}},
                          {"from": "Close", "to": "Open", "when": {"IsOpen": true}}]}}],
      "children": [{"name": "AnimationHolder", "scale": [0, 0, 1]}]})");
    holder_ = popUp.Find("AnimationHolder");
    return *popUp.GetComponent<Animator>();
  }
  // Reads x alone, as the closing clip has no curve for scale.y and leaves that at its last value.
  float HolderScale() const { return holder_->transform.localScale.x; }
  GameObject* holder_ = nullptr;
};

struct ClockCase {
  const char* updateMode;
  float timeScale;
};

class PopUpClockTest : public PopUpTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(PopUpClockTest, OpensAndClosesWithEachEventOnceAtItsTime) {
  Animator& animator = BuildPopUp(GetParam().updateMode);
  Time::timeScale = GetParam().timeScale;
  EXPECT_EQ(animator.GetCurrentStateName(), "Idle");

  animator.SetBool("IsOpen", true);
  // Taken from the unscaled clock, the one the probe records, because game time stands still in
  // the case with time scale 0.
  const double opened = Time::unscaledTime;
  RunFor(0.25f, kFrame);
  EXPECT_TRUE(animator.IsInState("Open"));
  // 0.25 s of the 0.5 s clip gives half the scale. One frame changes it by 2/60, about 0.033, so
  // the tolerance is less than a frame.
  EXPECT_NEAR(HolderScale(), 0.5f, 0.02f);
  EXPECT_EQ(AnimProbe::Count("Opened"), 0);

  // The added frame carries the clip past 0.5 s even if the summed frame times fall slightly short
  // of it.
  RunFor(0.25f + kFrame, kFrame);
  ASSERT_EQ(AnimProbe::Count("Opened"), 1);
  EXPECT_NEAR(AnimProbe::Calls()[0].unscaledTime - opened, 0.5, kFrame + 1e-4);
  EXPECT_FLOAT_EQ(HolderScale(), 1);

  RunFor(1.0f, kFrame);  // the clip holds its end; the event stays fired once
  EXPECT_EQ(AnimProbe::Count("Opened"), 1);
  EXPECT_FLOAT_EQ(HolderScale(), 1);

  animator.SetBool("IsOpen", false);
  const double closed = Time::unscaledTime;
  RunFor(0.6f, kFrame);
  EXPECT_TRUE(animator.IsInState("Close"));
  ASSERT_EQ(AnimProbe::Count("Closed"), 1);
  // Entry 0 is still the opening, since the list was not cleared, so the closing is entry 1.
  EXPECT_NEAR(AnimProbe::Calls()[1].unscaledTime - closed, 0.5, kFrame + 1e-4);
  EXPECT_FLOAT_EQ(HolderScale(), 0);
}

// The third case is a paused game, where only the unscaled clock moves. The normal mode at time
// scale 0 would never open fully and has its own test below.
INSTANTIATE_TEST_SUITE_P(Clocks, PopUpClockTest,
                         ::testing::Values(ClockCase{"normal", 1}, ClockCase{"unscaledTime", 1}, ClockCase{"unscaledTime", 0}));

TEST_F(PopUpTest, GameTimeAnimatorStandsStillWhilePaused) {
  Animator& animator = BuildPopUp("normal");
  Time::timeScale = 0;
  animator.SetBool("IsOpen", true);
  RunFor(1.0f, kFrame);
  // Pausing holds back the clip's time, not the controller: the parameter still moves it to Open,
  // where it waits at the first key.
  EXPECT_TRUE(animator.IsInState("Open"));
  EXPECT_FLOAT_EQ(HolderScale(), 0);
  EXPECT_EQ(AnimProbe::Count("Opened"), 0);
  Time::timeScale = 1;
  RunFor(0.5f + kFrame, kFrame);
  EXPECT_EQ(AnimProbe::Count("Opened"), 1);
}

TEST_F(PopUpTest, PrintShowsTheState) {
  Animator& animator = BuildPopUp("normal");
  EXPECT_EQ(Inspect::Describe(*animator.gameObject()), "PopUp active=1 state=Idle");
  animator.Play("Close");
  Frames(1);
  EXPECT_EQ(Inspect::Describe(*animator.gameObject()), "PopUp active=1 state=Close");
}

TEST_F(PopUpTest, PlayFromANormalisedTime) {
  Animator& animator = BuildPopUp("normal");
  // Needed before Play: with IsOpen false the transition from Open to Close would apply and leave
  // the state at once.
  animator.SetBool("IsOpen", true);
  animator.Play("Open", 0, 0.5f);
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
  Frames(1);
  // The clip lasts 0.5 s, so one frame moves it by kFrame / 0.5, twice kFrame: from 0.5 to about
  // 0.533.
  EXPECT_NEAR(HolderScale(), 0.5f + kFrame * 2, 1e-4);
  RunFor(0.25f, kFrame);
  EXPECT_EQ(AnimProbe::Count("Opened"), 1);  // half the clip left: the end event comes after 0.25 s

  // Without a time, the playing state goes on; with one, it starts over.
  animator.Play("Open");
  // The clip has already ended, so a value of 1 or more shows that Play did not rewind it.
  EXPECT_GE(animator.normalizedTime(), 1.0f);
  animator.Play("Open", 0, 0);
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
  RunFor(0.5f + kFrame, kFrame);
  EXPECT_EQ(AnimProbe::Count("Opened"), 2);
}

TEST_F(PopUpTest, EventsAtTheStartTimeFireAndEarlierOnesDoNot) {
  WriteClip("Marks", R"({"length": 1, "events": [{"t": 0, "op": "Mark", "arg": 0}, {"t": 0.25, "op": "Mark", "arg": 1},
                                                 {"t": 0.5, "op": "Mark", "arg": 2}]})");
  GameObject& o = Build(R"({"name": "M", "components": [{"type": "AnimProbe"},
      {"type": "Animator", "controller": {"states": [{"name": "Idle"}, {"name": "Marks", "clip": "Marks"}]}}]})");
  auto& animator = *o.GetComponent<Animator>();
  // The clip is 1 s long, so 0.25 is also the time in seconds. The mark at 0 lies before the start
  // and is passed over, while the one at exactly 0.25 fires.
  animator.Play("Marks", 0, 0.25f);
  RunFor(1.5f, kFrame);
  ASSERT_EQ(AnimProbe::Calls().size(), 2u);
  EXPECT_EQ(AnimProbe::Calls()[0].arg, 1);
  EXPECT_EQ(AnimProbe::Calls()[1].arg, 2);

  // Cleared so that the replay is counted alone: starting at 0 must fire the mark at 0 within the
  // first frame.
  AnimProbe::Calls().clear();
  animator.Play("Marks", 0, 0);
  Frames(1);
  ASSERT_EQ(AnimProbe::Calls().size(), 1u);
  EXPECT_EQ(AnimProbe::Calls()[0].arg, 0);
}

TEST_F(PopUpTest, UnknownStatesAndParametersAreReportedAndIgnored) {
  Animator& animator = BuildPopUp("normal");
  animator.Play("Nowhere");
  animator.SetBool("IsShut", true);
  EXPECT_TRUE(Logged("Animator on PopUp: no state \"Nowhere\""));
  EXPECT_TRUE(Logged("Animator on PopUp: no parameter \"IsShut\""));
  EXPECT_TRUE(animator.IsInState("Idle"));
  // Asking for a parameter that does not exist gives false, and the refused SetBool has not
  // created it.
  EXPECT_FALSE(animator.GetBool("IsShut"));
}

TEST_F(PopUpTest, SwitchedOffPopUpStandsStillAndReopensFromTheStart) {
  Animator& animator = BuildPopUp("normal");
  GameObject& popUp = *animator.gameObject();
  animator.SetBool("IsOpen", true);
  RunFor(0.25f, kFrame);
  popUp.SetActive(false);
  EXPECT_TRUE(animator.IsInState("Idle"));  // rewound, parameters back to their start
  EXPECT_FALSE(animator.GetBool("IsOpen"));
  // Only the state is rewound, and the test makes no claim about the pose at switch-off. It keeps
  // whatever scale is there and checks that it no longer changes.
  const float frozen = HolderScale();
  RunFor(1.0f, kFrame);
  EXPECT_FLOAT_EQ(HolderScale(), frozen);
  EXPECT_EQ(AnimProbe::Count("Opened"), 0);

  animator.SetBool("IsOpen", true);  // refused while off
  EXPECT_TRUE(Logged("while the object is switched off"));
  popUp.SetActive(true);
  EXPECT_FALSE(animator.GetBool("IsOpen"));
  animator.SetBool("IsOpen", true);
  Frames(1);
  // One frame into the clip gives 2/60, about 0.033. Had it gone on from where it was switched
  // off, the scale would be above 0.5.
  EXPECT_NEAR(HolderScale(), kFrame * 2, 1e-4);
  RunFor(0.5f, kFrame);
  EXPECT_EQ(AnimProbe::Count("Opened"), 1);
}

TEST_F(PopUpTest, DisabledAnimatorDoesNotRun) {
  Animator& animator = BuildPopUp("normal");
  animator.SetEnabled(false);
  animator.SetBool("IsOpen", true);
  animator.Play("Open", 0, 0);
  RunFor(1.0f, kFrame);
  EXPECT_FLOAT_EQ(HolderScale(), 0);
  animator.SetEnabled(true);
  // Parameter and Play are both given again, so the test does not depend on whether the calls made
  // while disabled were kept.
  animator.SetBool("IsOpen", true);
  animator.Play("Open", 0, 0);
  RunFor(0.6f, kFrame);
  EXPECT_FLOAT_EQ(HolderScale(), 1);
}

// The transition overlay's last event switches off the parent of the animated
// object, which stops the animator in the middle of its event pass.
TEST_F(AnimTest, EventThatSwitchesItsOwnObjectOffEndsThePass) {
  // Both events share the time 0.5, so they fall into the same pass. The Mark after the switch-off
  // shows whether that pass was really ended.
  WriteClip("Departing", R"({"events": [{"t": 0.5, "op": "SwitchParentOff"}, {"t": 0.5, "op": "Mark", "arg": 9}]})");
  GameObject& overlay = Build(R"({"name": "Overlay", "children": [{"name": "Panel", "components": [{"type": "AnimProbe"},
      {"type": "Animator", "controller": {"states": [{"name": "Off"}, {"name": "Departing", "clip": "Departing"}]}}]}]})");
  Animator& animator = *overlay.Find("Panel")->GetComponent<Animator>();
  animator.Play("Departing");
  RunFor(1.0f, kFrame);
  EXPECT_FALSE(overlay.activeSelf());
  EXPECT_EQ(AnimProbe::Count("SwitchParentOff"), 1);
  EXPECT_EQ(AnimProbe::Count("Mark"), 0);
  // Being switched off rewinds the animator to its default state, here the first in the list.
  EXPECT_TRUE(animator.IsInState("Off"));
  // The animator must also have left the system's running list, though it was switched off from
  // inside its own update.
  EXPECT_EQ(Engine::Get().GetSystem<AnimationSystem>()->runningCount(), 0u);
}

TEST_F(AnimTest, LoopingClipFiresItsEventOncePerPassEvenInOneLongFrame) {
  WriteClip("Pulse", R"({"length": 0.5, "loop": true, "events": [{"t": 0.25, "op": "Mark", "arg": 1}]})");
  GameObject& o = Build(R"({"name": "P", "components": [{"type": "AnimProbe"},
      {"type": "Animator", "updateMode": "unscaledTime", "controller": {"states": [{"name": "Pulse", "clip": "Pulse"}]}}]})");
  // 2 s of a 0.5 s loop are four passes, each crossing the event at 0.25 s once.
  RunFor(2.0f, kFrame);
  EXPECT_EQ(AnimProbe::Count("Mark"), 4);
  EXPECT_NEAR(o.GetComponent<Animator>()->normalizedTime(), 4.0f, 0.05f);
  // A single frame of 2 s spans four passes again. Each must fire its event, which makes 8,
  // instead of one event for the whole frame.
  Frames(1, 2.0f);
  EXPECT_EQ(AnimProbe::Count("Mark"), 8);
}

// The speeds 2 and 0.25 multiply to 0.5, so after 1 s the clip stands at 0.5 s and the scale at
// 0.5.
TEST_F(AnimTest, StateSpeedAndAnimatorSpeedMultiply) {
  WriteClip("Grow", R"({"curves": [{"property": "scale.x", "keys": [[0, 0], [1, 1]]}]})");
  GameObject& o = Build(R"({"name": "G", "components": [{"type": "Animator", "speed": 2,
      "controller": {"states": [{"name": "Grow", "clip": "Grow", "speed": 0.25}]}}]})");
  RunFor(1.0f, kFrame);
  EXPECT_NEAR(o.transform.localScale.x, 0.5f, 1e-3);
}

TEST_F(AnimTest, TransitionAtTheEndOfAState) {
  // A clip may consist of a length alone. It then acts as a timer: at 0.25 s the state still
  // holds, and at 0.35 s the 0.3 s are over.
  WriteClip("Flash", R"({"length": 0.3})");
  GameObject& o = Build(R"({"name": "F", "components": [{"type": "Animator", "controller": {
      "states": [{"name": "Flash", "clip": "Flash"}, {"name": "Rest"}],
      "transitions": [{"from": "Flash", "to": "Rest", "atEnd": true}]}}]})");
  auto& animator = *o.GetComponent<Animator>();
  RunFor(0.25f, kFrame);
  EXPECT_TRUE(animator.IsInState("Flash"));
  RunFor(0.1f, kFrame);
  EXPECT_TRUE(animator.IsInState("Rest"));
}

TEST_F(AnimTest, CurvesPoseEveryKindOfProperty) {
  WriteClip("All", R"({"curves": [
      {"path": "Ui", "property": "position.x", "keys": [[0, 0], [1, 100]]},
      {"path": "Thing", "property": "position.y", "keys": [[0, 0], [1, -4]]},
      {"path": "Thing", "property": "rotation.z", "keys": [[0, 0], [1, 90]]},
      {"path": "Thing", "property": "color.g", "keys": [[0, 1], [1, 0]]},
      {"path": "Faded", "property": "alpha", "keys": [[0, 1], [1, 0.2]]},
      {"path": "Blink", "property": "active", "keys": [[0, 0], [0.5, 1]]},
      {"path": "Steps", "property": "scale.y", "step": true, "keys": [[0, 1], [0.5, 3]]}]})");
  GameObject& o = Build(R"({"name": "Root", "components": [{"type": "Animator", "controller": {"states": [{"name": "All", "clip": "All"}]}}],
      "children": [{"name": "Ui", "rect": {"pos": [0, 0]}}, {"name": "Thing", "components": [{"type": "Swatch"}]},
                   {"name": "Faded", "components": [{"type": "Swatch"}], "children": [{"name": "Inner", "components": [{"type": "Swatch"}]}]},
                   {"name": "Blink"}, {"name": "Steps"}]})");
  // At 0.25 s the two stepped values still hold their first key. A linear curve would put Steps at
  // 2 by now, halfway from 1 to 3.
  RunFor(0.25f, kFrame);
  EXPECT_FALSE(o.Find("Blink")->activeSelf());
  EXPECT_FLOAT_EQ(o.Find("Steps")->transform.localScale.y, 1);
  // Now at 0.75 s: 75 of 100, -3 of -4, 67.5 of 90 degrees, green down to 0.25, and alpha 1 - 0.8
  // * 0.75 = 0.4.
  RunFor(0.5f, kFrame);
  EXPECT_NEAR(o.Find("Ui")->rect->anchoredPosition.x, 75, 0.1f);
  // On an object with a rect, position.x moves the anchored position and leaves the transform's
  // own position alone.
  EXPECT_FLOAT_EQ(o.Find("Ui")->transform.localPosition.x, 0);
  EXPECT_NEAR(o.Find("Thing")->transform.localPosition.y, -3, 0.01f);
  EXPECT_NEAR(o.Find("Thing")->transform.localEulerAngles.z, 67.5f, 0.1f);
  Color c = o.Find("Thing")->GetComponent<Swatch>()->color;
  EXPECT_NEAR(c.g, 0.25f, 0.01f);
  // Only green has a curve, so the other channels must keep their values.
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_NEAR(o.Find("Faded")->GetComponent<Swatch>()->color.a, 0.4f, 0.01f);
  // The alpha curve names only "Faded", yet it reaches the swatch on the child as well.
  EXPECT_NEAR(o.Find("Faded/Inner")->GetComponent<Swatch>()->color.a, 0.4f, 0.01f);
  EXPECT_TRUE(o.Find("Blink")->activeSelf());
  EXPECT_FLOAT_EQ(o.Find("Steps")->transform.localScale.y, 3);
}

TEST_F(AnimTest, MissingPartsAreReportedOnceAndSkipped) {
  WriteClip("Lost", R"({"curves": [{"path": "Gone", "property": "scale.x", "keys": [[0, 2]]},
                                   {"property": "color.r", "keys": [[0, 0]]},
                                   {"property": "scale.y", "keys": [[0, 5]]}],
                        "events": [{"t": 0, "op": "NobodyListens"}]})");
  GameObject& o = Build(R"({"name": "L", "components": [{"type": "Animator", "controller": {
      "states": [{"name": "Lost", "clip": "Lost"}, {"name": "Other"}]}}]})");
  auto& animator = *o.GetComponent<Animator>();
  // "Lost" is the first state and plays from the start, so the Play below makes it the second run
  // of the same clip.
  Frames(2);
  animator.Play("Other");
  Frames(1);
  animator.Play("Lost");
  Frames(1);
  // The curve after the two faulty ones is still applied.
  EXPECT_FLOAT_EQ(o.transform.localScale.y, 5);
  const std::string& log = Log::Captured();
  auto count = [&](const std::string& s) {
    size_t n = 0;
    for (size_t at = log.find(s); at != std::string::npos; at = log.find(s, at + 1)) ++n;
    return n;
  };
  // Missing targets are logged once for both runs, while an event nobody takes is logged each time
  // it fires, hence the 2 below.
  EXPECT_EQ(count("Animator on L: clip \"Lost\": no object \"Gone\""), 1u);
  EXPECT_EQ(count("Animator on L: clip \"Lost\": nothing coloured at \"\""), 1u);
  EXPECT_EQ(count("event \"NobodyListens\" of clip \"Lost\" was taken by no component"), 2u);
}

TEST_F(AnimTest, FaultyControllerInSceneDataIsReported) {
  GameObject& o = Build(R"({"name": "Bad", "components": [{"type": "Animator", "updateMode": "sometimes",
      "controller": {"states": [{"name": "A"}], "default": "B"}}]})");
  EXPECT_TRUE(Logged("no default state \"B\""));
  EXPECT_TRUE(Logged("expected \"normal\" or \"unscaledTime\""));
  auto* animator = o.GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  // With an unknown default the animator is in no state at all, and its name is empty. The frames
  // after this show that updating it in that condition does no harm.
  EXPECT_EQ(animator->GetCurrentStateName(), "");
  Frames(2);
}

TEST_F(AnimTest, ControllerBuiltInCode) {
  WriteClip("Spin", R"({"loop": true, "curves": [{"property": "rotation.z", "keys": [[0, 0], [1, 360]]}]})");
  GameObject& o = MakeObject("Wheel");
  auto* animator = o.AddComponent<Animator>();
  AnimatorController c;
  AnimatorState spin;
  // State and clip share a name here, but they are separate fields: one is what Play and IsInState
  // go by, the other picks the file.
  spin.name = spin.clipName = "Spin";
  c.states.push_back(spin);
  animator->SetController(c);
  RunFor(1.25f, kFrame);
  // 1.25 turns are 450 degrees, read back as 90. The normalised time is not wrapped and counts
  // whole passes, so it is 1.25.
  EXPECT_NEAR(o.transform.localEulerAngles.z, 90, 1);
  EXPECT_NEAR(animator->normalizedTime(), 1.25f, 0.02f);
}

TEST_F(AnimTest, DestroyedAnimatorLeavesTheSystem) {
  WriteClip("Spin", R"({"loop": true, "curves": [{"property": "rotation.z", "keys": [[0, 0], [1, 360]]}]})");
  GameObject& o = Build(R"({"name": "W", "components": [{"type": "Animator", "controller": {"states": [{"name": "Spin", "clip": "Spin"}]}}]})");
  Frames(2);
  // The system belongs to the engine, so this pointer stays good after the object is destroyed.
  // `o` must not be used after that.
  auto* system = Engine::Get().GetSystem<AnimationSystem>();
  EXPECT_EQ(system->runningCount(), 1u);
  Destroy(&o);
  Frames(2);
  EXPECT_EQ(system->runningCount(), 0u);
}
}  // namespace
