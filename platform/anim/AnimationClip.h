// An animation clip as data (scenes/anims/NAME.json): curves that move, scale,
// turn, colour or switch parts of an animated object over time, and events
// that call operations by name at given moments.
//
//   {"length": 0.5, "loop": false,
//    "curves": [{"path": "AnimationHolder", "property": "scale.x", "keys": [[0, 0], [0.4, 1.1], [0.5, 1]]},
//               {"path": "", "property": "active", "keys": [[0, 1]]}],
//    "events": [{"t": 0.5, "op": "Opened", "arg": 1}]}
//
// "path" is below the animator's object ("" is the object itself). Keys are
// [time, value] pairs, linearly interpolated; "step": true holds each value
// until the next key ("active" always steps: non-zero means on). "length"
// defaults to the last key or event; "loop" to false. An event's "arg" (a number,
// true/false or a text) must fit the parameter of the operation it calls.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Value.h"

// What a curve animates. Positions of interface objects are their anchored
// positions; "alpha" fades every colour below the target at once.
enum class AnimProperty { PositionX, PositionY, ScaleX, ScaleY, RotationZ, ColorR, ColorG, ColorB, ColorA, Alpha, Active };

struct Keyframe {
  float t = 0;
  float v = 0;
};

struct AnimCurve {
  std::string path;
  AnimProperty property = AnimProperty::PositionX;
  bool step = false;
  std::vector<Keyframe> keys;  // sorted by time, never empty
  float Evaluate(float t) const;
};

struct AnimEvent {
  float t = 0;
  std::string op;
  Value arg;
};

struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimCurve> curves;
  std::vector<AnimEvent> events;  // sorted by time

  // The clip scenes/anims/NAME.json, read once and cached. A file that is
  // missing or broken logs "FILE: what" and gives an empty clip.
  static std::shared_ptr<const AnimationClip> Load(const std::string& name);
  // The clip NAMECalm, played instead of NAME while motion is reduced; none
  // (and nothing logged) when there is no such file.
  static std::shared_ptr<const AnimationClip> LoadCalmTwin(const std::string& name);
  // Reads a clip from parsed data; faults are logged as "FILE: what" and the
  // faulty curve or event is left out.
  static AnimationClip FromJson(const nlohmann::json& data, const std::string& file);
};

bool ParseAnimProperty(const std::string& name, AnimProperty& out);
