/*
 * Turns JSON settings into colours, object references, operation arguments and bindings. A reader
 * returns false and fills `err` when the JSON has the wrong shape. References are only noted here:
 * a closure in `ctx.deferred` looks the path up later and reports a broken one through the
 * context.
 */
#include "platform/core/SettingCodec.h"

#include <cstdio>

// Entries the list does not give keep the caller's values: a Vec3 read from [1, 2] keeps its z. A
// failure may leave `out` partly written.
bool ReadFloats(const json& j, float* out, size_t minCount, size_t maxCount, std::string& err) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    err = "expected a list of " + std::to_string(minCount) + (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers";
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return err = "expected numbers", false;
    out[i] = j[i].get<float>();
  }
  return true;
}

bool SettingCodec<Color>::Read(const json& j, Color& out, LoadContext&, std::string& err) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length picks the format: "#FF8000" gives 255, 128, 0 with alpha left at 255, so green
    // becomes about 0.502.
    bool ok = s.size() == 7 ? std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3
            : s.size() == 9 ? std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4
                            : false;
    if (!ok) return err = "expected a colour like \"#RRGGBB\"", false;
    out = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    return true;
  }
  float v[4] = {1, 1, 1, 1};
  if (!ReadFloats(j, v, 3, 4, err)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool SettingCodec<ObjectRef>::Read(const json& j, ObjectRef& out, LoadContext& ctx, std::string& err) {
  if (j.is_null()) return out.Reset(), true;
  if (!j.is_string()) return err = "expected an object path", false;
  std::string path = j.get<std::string>();
  GameObject* from = ctx.object;
  // `out` and `ctx` are held by reference, so both must stay in place until this runs. `from` is
  // copied because `ctx.object` may be another object by then.
  ctx.deferred.push_back([&out, path, from, &ctx] {
    GameObject* target = ctx.Resolve(path, from);
    if (!target) {
      ctx.Error("broken reference \"" + path + "\"");
      return;
    }
    out.Reset(target);
  });
  return true;
}

bool ReadValue(const json& j, Value& out, LoadContext& ctx, std::string& err) {
  if (j.is_null()) return out = std::monostate{}, true;
  if (j.is_boolean()) return out = j.get<bool>(), true;
  // Tested before is_number, which also accepts integers: 3 becomes an int, 3.0 a float.
  if (j.is_number_integer()) return out = j.get<int>(), true;
  if (j.is_number()) return out = j.get<float>(), true;
  if (j.is_string()) return out = j.get<std::string>(), true;
  if (j.is_object() && j.contains("ref")) {
    // The variant must hold an ObjectRef first, as the deferred lookup writes into that very
    // alternative.
    out = ObjectRef();
    return SettingCodec<ObjectRef>::Read(j["ref"], std::get<ObjectRef>(out), ctx, err);
  }
  err = "expected a number, true/false, a text or {\"ref\": path}";
  return false;
}

bool SettingCodec<OperationBinding>::Read(const json& j, OperationBinding& out, LoadContext& ctx, std::string& err) {
  if (!j.is_object() || !j.contains("op") || !j["op"].is_string())
    return err = "expected {\"target\": path, \"op\": name, \"arg\": value}", false;
  out.op = j["op"].get<std::string>();
  if (j.contains("target") && !SettingCodec<ObjectRef>::Read(j["target"], out.target, ctx, err)) return false;
  // Stays true when the path later proves broken, which tells a missing target from none given.
  out.hasTarget = j.contains("target") && !j["target"].is_null();
  if (j.contains("arg") && !ReadValue(j["arg"], out.arg, ctx, err)) return false;
  return true;
}
