/*
 * Turns inline scene data into a checked controller and answers lookups on it. FromJson reads
 * states, default, parameters and transitions into a local controller, and Complete then checks
 * the names against each other before the result reaches the caller. Parsing loads no clips:
 * LoadClips is a separate step, and a state whose clips are not set has no playing clip and a
 * length of 0. The readers stop at the first fault and leave its reason in `err`.
 */
#include "platform/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/device/ReducedMotion.h"

using json = nlohmann::json;

// Without a calm twin the ordinary clip plays even while motion is reduced. The choice is made on
// every call, so it follows the setting, and the reference is to a member of this state.
const std::shared_ptr<const AnimationClip>& AnimatorState::Playing() const {
  return calmClip && ReducedMotion::on() ? calmClip : clip;
}
float AnimatorState::Length() const { return Playing() ? Playing()->length : 0.f; }
// The state's own "loop" wins over the clip's, but a length of 0 never loops. So "loop": true on a
// state without a clip still gives false.
bool AnimatorState::Loops() const { return loop.value_or(Playing() && Playing()->loop) && Length() > 0; }

// The result points into `states`, so adding or removing states invalidates it.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].first == name) return int(i);
  return -1;
}

void AnimatorController::LoadClips() {
  for (auto& s : states) {
    if (!s.clip && !s.clipName.empty()) s.clip = AnimationClip::Load(s.clipName);
    // A clip without a twin leaves this null, so each further call looks for the twin again, while
    // a clip already set is not loaded twice.
    if (!s.calmClip && !s.clipName.empty()) s.calmClip = AnimationClip::LoadCalmTwin(s.clipName);
  }
}

bool AnimatorController::Complete(std::string& err) {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name.empty()) return err = "a state without a name", false;
    // FindState returns the first match, so a second state of the same name could never be
    // reached.
    for (size_t k = 0; k < i; ++k)
      if (states[k].name == states[i].name) return err = "two states named \"" + states[i].name + "\"", false;
  }
  // Must come before the check below, which then covers written and filled-in defaults alike. A
  // controller with no states and no default passes.
  if (defaultState.empty() && !states.empty()) defaultState = states.front().name;
  if (!defaultState.empty() && !FindState(defaultState)) return err = "no default state \"" + defaultState + "\"", false;
  for (auto& t : transitions) {
    // "*" needs no lookup as `from`, but `to` must be a real state.
    if ((t.from != "*" && !FindState(t.from)) || !FindState(t.to))
      return err = "transition " + t.from + " -> " + t.to + " names an unknown state", false;
    for (auto& [param, value] : t.when)
      if (ParameterIndex(param) < 0) parameters.emplace_back(param, false);
  }
  return true;
}

namespace {
bool ReadState(const json& j, AnimatorState& s, std::string& err) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) return err = "a state needs a \"name\"", false;
  s.name = j["name"].get<std::string>();
  const std::string where = "state \"" + s.name + "\": ";
  if (j.contains("clip")) {
    if (!j["clip"].is_string()) return err = where + "\"clip\" must be a clip name", false;
    s.clipName = j["clip"].get<std::string>();
  }
  if (j.contains("speed")) {
    if (!j["speed"].is_number() || j["speed"].get<float>() < 0) return err = where + "\"speed\" must be a number of 0 or more", false;
    s.speed = j["speed"].get<float>();
  }
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) return err = where + "\"loop\" must be true or false", false;
    s.loop = j["loop"].get<bool>();
  }
  return true;
}

bool ReadBoolMap(const json& j, std::vector<std::pair<std::string, bool>>& out, const char* what, std::string& err) {
  if (!j.is_object()) return err = std::string(what) + " must be an object of name: true/false", false;
  for (auto& [name, value] : j.items()) {
    if (!value.is_boolean()) return err = std::string(what) + " \"" + name + "\" must be true or false", false;
    out.emplace_back(name, value.get<bool>());
  }
  return true;
}

bool ReadTransition(const json& j, AnimatorTransition& t, std::string& err) {
  if (!j.is_object() || !j.contains("from") || !j["from"].is_string() || !j.contains("to") || !j["to"].is_string())
    return err = "a transition needs \"from\" and \"to\" state names", false;
  t.from = j["from"].get<std::string>();
  t.to = j["to"].get<std::string>();
  if (j.contains("when") && !ReadBoolMap(j["when"], t.when, "\"when\"", err)) return false;
  if (j.contains("atEnd")) {
    if (!j["atEnd"].is_boolean()) return err = "\"atEnd\" must be true or false", false;
    t.atEnd = j["atEnd"].get<bool>();
  }
  // An empty "when" object counts as no condition, so it needs "atEnd": true beside it.
  if (t.when.empty() && !t.atEnd) return err = "transition " + t.from + " -> " + t.to + " has no condition", false;
  return true;
}
}  // namespace

bool AnimatorController::FromJson(const json& j, AnimatorController& out, std::string& err) {
  if (!j.is_object()) return err = "a controller must be an object", false;
  AnimatorController c;
  // Static because listOf returns a reference to it. A missing key thus reads as an empty list,
  // whereas an explicit null is not an array and is refused.
  static const json kNone = json::array();
  auto listOf = [&j](const char* key) -> const json& {
    auto it = j.find(key);
    return it == j.end() ? kNone : *it;
  };
  const json& states = listOf("states");  // read in place: a scene build reads many
  if (!states.is_array()) return err = "\"states\" must be a list", false;
  for (auto& s : states) {
    AnimatorState state;
    if (!ReadState(s, state, err)) return false;
    c.states.push_back(std::move(state));
  }
  if (j.contains("default")) {
    if (!j["default"].is_string()) return err = "\"default\" must be a state name", false;
    c.defaultState = j["default"].get<std::string>();
  }
  // Read before Complete runs, so that listed parameters keep their starting values and only the
  // unlisted ones are added as false.
  if (j.contains("parameters") && !ReadBoolMap(j["parameters"], c.parameters, "parameter", err)) return false;
  const json& transitions = listOf("transitions");
  if (!transitions.is_array()) return err = "\"transitions\" must be a list", false;
  for (auto& t : transitions) {
    AnimatorTransition transition;
    if (!ReadTransition(t, transition, err)) return false;
    c.transitions.push_back(std::move(transition));
  }
  if (!c.Complete(err)) return false;
  // Reached only when everything passed, so a failed read leaves the caller's controller
  // unchanged.
  out = std::move(c);
  return true;
}
