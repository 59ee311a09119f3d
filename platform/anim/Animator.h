// Plays the named states of a controller: each state poses its object's parts
// from a clip and fires the clip's events as operations called by name on the
// animator's object. Bool parameters move it between states.
//
// Scene settings: "controller" (see AnimatorController.h), "updateMode"
// ("normal": game time, stands still while paused; "unscaledTime": real time,
// for pop-ups that animate over a paused game), "speed".
//
// An animator runs only while its object is on and it is enabled. Switching
// the object off rewinds it: the next time it is on, it starts again in the
// default state with every parameter at its starting value.
#pragma once
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipPose.h"
#include "platform/core/Component.h"

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
  SPINNER_COMPONENT(Animator)

 public:
  AnimatorController controller;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  float speed = 1;

  // Starts `state` at `normalizedTime` (0: its start, 1: its end). Without a
  // time, a state that is already playing goes on undisturbed. Only layer 0
  // exists (-1 means "the layer that has it"). Ignored, with a warning, for an
  // unknown state or while the object is off.
  void Play(const std::string& state, int layer = -1, float normalizedTime = std::numeric_limits<float>::quiet_NaN());
  void SetBool(std::string_view parameter, bool value);
  bool GetBool(std::string_view parameter) const;
  // Replaces the controller (for animators built in code) and enters its default state.
  void SetController(AnimatorController newController);

  const std::string& GetCurrentStateName() const;
  bool IsInState(std::string_view state) const;
  // Time in the current state over its clip's length: 0 at its start, 1 at its
  // end; it goes on counting past 1 (whole loops for a looping state).
  float normalizedTime() const;

  // Engine side: one frame of animation.
  void Advance(float dt, float unscaledDt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  void PlayOp(std::string state) { Play(state); }
  void EnsureReady();
  void Rewind();
  const AnimatorState* State() const;
  void Enter(int stateIndex, float time);
  bool TakeTransition();
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool AtEnd() const;
  bool Accepts(std::string_view what) const;
  float PoseTime() const;
  void FireEvents(float from, float to, bool inclusive);
  bool FireCycle(const AnimationClip& clip, float from, float to, bool inclusive, float offset);
  std::string Where() const;

  bool ready_ = false;
  int current_ = -1;         // index into controller.states
  float time_ = 0;           // seconds into the current state
  bool enteredNow_ = false;  // events at the entry time fire on the first step
  std::vector<bool> values_; // parallel to controller.parameters
  ClipPose pose_;
  bool bindPending_ = false; // tied to its objects on the next frame, never in the middle of posing
  const AnimationClip* boundClip_ = nullptr;  // the clip the pose is tied to
  unsigned generation_ = 0;  // changes whenever the state is entered or rewound
  std::vector<std::string> reported_;  // missing parts already warned about

  // AnimationSystem bookkeeping.
  bool running_ = false;
  bool listed_ = false;
};
