// Reading a clip from parsed data. Each curve and event is checked on its own,
// so one faulty entry costs only itself.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Log.h"

using json = nlohmann::json;

namespace {
// A curve that passes has at least one key, in time order, and none before 0. LastMoment relies on
// this when it takes the last key.
bool ReadKeys(const json& j, std::vector<Keyframe>& keys, std::string& err) {
  if (!j.is_array() || j.empty()) return err = "\"keys\" must be a non-empty list of [time, value]", false;
  for (auto& k : j) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
      return err = "a key is not [time, value]", false;
    keys.push_back({k[0].get<float>(), k[1].get<float>()});
  }
  // Stable, so keys at the same time keep their order in the file: [1,5], [0,0], [1,9] becomes
  // [0,0], [1,5], [1,9].
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.t < b.t; });
  // After sorting, the first key is the earliest, so checking it covers the rest.
  if (keys.front().t < 0) return err = "a key before time 0", false;
  return true;
}

bool ReadCurve(const json& j, AnimCurve& curve, std::string& err) {
  if (!j.is_object()) return err = "not an object", false;
  if (j.contains("path")) {
    if (!j["path"].is_string()) return err = "\"path\" must be a text", false;
    curve.path = j["path"].get<std::string>();
  }
  if (!j.contains("property") || !j["property"].is_string()) return err = "no \"property\"", false;
  std::string property = j["property"].get<std::string>();
  if (!ParseAnimProperty(property, curve.property)) return err = "unknown property \"" + property + "\"", false;
  if (j.contains("step")) {
    if (!j["step"].is_boolean()) return err = "\"step\" must be true or false", false;
    curve.step = j["step"].get<bool>();
  }
  // Overrides whatever "step" said. Posing treats every value but 0 as active, so a blended 0.1
  // would already switch the object on.
  if (curve.property == AnimProperty::Active) curve.step = true;
  // A missing "keys" becomes null here, which ReadKeys refuses with the same message as an empty
  // list.
  return ReadKeys(j.value("keys", json()), curve.keys, err);
}

bool ReadEventArg(const json& j, Value& out) {
  if (j.is_null()) return out = std::monostate{}, true;
  if (j.is_boolean()) return out = j.get<bool>(), true;
  // Integers are tested before numbers in general, because is_number is true for both: 3 stays an
  // int and 3.0 becomes a float. Lists and objects fall through to false.
  if (j.is_number_integer()) return out = j.get<int>(), true;
  if (j.is_number()) return out = j.get<float>(), true;
  if (j.is_string()) return out = j.get<std::string>(), true;
  return false;
}

bool ReadEvent(const json& j, AnimEvent& event, std::string& err) {
  if (!j.is_object()) return err = "not an object", false;
  if (!j.contains("t") || !j["t"].is_number() || j["t"].get<float>() < 0) return err = "\"t\" must be a time of 0 or more", false;
  if (!j.contains("op") || !j["op"].is_string() || j["op"].get<std::string>().empty()) return err = "no \"op\"", false;
  event.t = j["t"].get<float>();
  event.op = j["op"].get<std::string>();
  if (j.contains("arg") && !ReadEventArg(j["arg"], event.arg)) return err = "\"arg\" must be a number, true/false or a text", false;
  return true;
}

// Looks at both curves and events: curves ending at 0.5 and 0.8 with an event at 1.2 give 1.2. A
// clip with neither gives 0.
float LastMoment(const AnimationClip& clip) {
  float last = 0;
  for (auto& c : clip.curves) last = std::max(last, c.keys.back().t);
  for (auto& e : clip.events) last = std::max(last, e.t);
  return last;
}

void ReadLength(const json& data, AnimationClip& clip, const std::string& file) {
  // Set first so that it stands both when "length" is absent and when it is faulty.
  clip.length = LastMoment(clip);
  if (!data.contains("length")) return;
  const json& j = data["length"];
  if (!j.is_number() || j.get<float>() < 0) {
    Log::Error(file + ": \"length\" must be a number of 0 or more; using " + std::to_string(clip.length));
    return;
  }
  clip.length = j.get<float>();
  // An event after the end would never be reached.
  auto late = [&](const AnimEvent& e) { return e.t > clip.length; };
  if (std::any_of(clip.events.begin(), clip.events.end(), late)) {
    Log::Error(file + ": an event lies after the clip's length and is left out");
    std::erase_if(clip.events, late);
  }
}
}  // namespace

AnimationClip AnimationClip::FromJson(const json& data, const std::string& file) {
  AnimationClip clip;
  // Has to come first, because value() throws on anything that is not an object.
  if (!data.is_object()) {
    Log::Error(file + ": a clip must be a JSON object");
    return clip;
  }
  std::string err;
  const json curves = data.value("curves", json::array());
  // The array test in the condition skips the loop for a value of the wrong type, which is then
  // reported further down.
  for (size_t i = 0; curves.is_array() && i < curves.size(); ++i) {
    AnimCurve curve;
    // Each round starts with a fresh curve, so one that failed halfway is simply discarded. `err`
    // is read only after a failure, so text left from an earlier entry does no harm.
    if (ReadCurve(curves[i], curve, err)) clip.curves.push_back(std::move(curve));
    else Log::Error(file + ": curve " + std::to_string(i) + ": " + err);
  }
  const json events = data.value("events", json::array());
  for (size_t i = 0; events.is_array() && i < events.size(); ++i) {
    AnimEvent event;
    if (ReadEvent(events[i], event, err)) clip.events.push_back(std::move(event));
    else Log::Error(file + ": event " + std::to_string(i) + ": " + err);
  }
  if (!curves.is_array()) Log::Error(file + ": \"curves\" must be a list");
  if (!events.is_array()) Log::Error(file + ": \"events\" must be a list");
  // Puts events in time order, whatever their order in the file; those at the same moment keep
  // their file order.
  std::stable_sort(clip.events.begin(), clip.events.end(), [](const AnimEvent& a, const AnimEvent& b) { return a.t < b.t; });
  if (data.contains("loop")) {
    if (data["loop"].is_boolean()) clip.loop = data["loop"].get<bool>();
    else Log::Error(file + ": \"loop\" must be true or false");
  }
  // Comes after both lists are read, since the default length is taken from the curves and events
  // that were accepted.
  ReadLength(data, clip, file);
  return clip;
}
