// The states an animator moves between, written inline in scene data:
//
//   "controller": {
//     "states": [{"name": "Idle"}, {"name": "Open", "clip": "PopUpOpen"},
//                {"name": "Close", "clip": "PopUpClose", "speed": 1.5, "loop": false}],
//     "default": "Idle",
//     "parameters": {"IsOpen": false},
//     "transitions": [{"from": "Idle", "to": "Open", "when": {"IsOpen": true}},
//                     {"from": "Open", "to": "Close", "when": {"IsOpen": false}},
//                     {"from": "Close", "to": "Open", "when": {"IsOpen": true}}]}
//
// A state without a clip poses nothing. "loop" overrides the clip's own.
// While motion is reduced (ReducedMotion) a state plays its clip's calm twin,
// NAMECalm.json beside NAME.json, where there is one: the same moments and
// events without the movement (a fade for a slide, stillness for a pulse).
// "default" is the first state when left out. A transition is taken when the
// current state is "from" ("*": any state but "to"), every "when" parameter has
// its value and, with "atEnd", the state has played to its end. Parameters
// named in a "when" need not be listed in "parameters"; they start false.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct AnimationClip;

struct AnimatorState {
  std::string name;
  std::string clipName;
  float speed = 1;
  std::optional<bool> loop;
  std::shared_ptr<const AnimationClip> clip;  // loaded when the animator first needs it
  std::shared_ptr<const AnimationClip> calmClip;  // its calm twin; none for most

  // The clip that plays now: the calm twin while motion is reduced.
  const std::shared_ptr<const AnimationClip>& Playing() const;
  float Length() const;
  bool Loops() const;
};

struct AnimatorTransition {
  std::string from;  // "*": any state
  std::string to;
  std::vector<std::pair<std::string, bool>> when;
  bool atEnd = false;
};

struct AnimatorController {
  std::vector<AnimatorState> states;
  std::string defaultState;
  std::vector<std::pair<std::string, bool>> parameters;  // name, starting value
  std::vector<AnimatorTransition> transitions;

  const AnimatorState* FindState(std::string_view name) const;
  int ParameterIndex(std::string_view name) const;  // -1 when absent
  // Loads the clips of states that name one and have none yet.
  void LoadClips();
  // Checks names and fills in what data may leave out; false with `err` on a fault.
  bool Complete(std::string& err);

  static bool FromJson(const nlohmann::json& j, AnimatorController& out, std::string& err);
};
