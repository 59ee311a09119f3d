// Scene-data readers for tween settings: an easing curve by name ("linear",
// "easeOutBack", "InOutSine"...) and a loop mode ("none", "loop", "pingPong", "yoyo").
#pragma once
#include "platform/core/SettingCodec.h"
#include "platform/tween/Tween.h"

template <>
struct SettingCodec<Ease> {
  static bool Read(const json& j, Ease& out, LoadContext&, std::string& err) {
    if (j.is_string() && ParseEase(j.get<std::string>(), out)) return true;
    err = "expected an easing curve name such as \"linear\" or \"easeOutQuad\"";
    return false;
  }
};

template <>
struct SettingCodec<LoopType> {
  static bool Read(const json& j, LoopType& out, LoadContext&, std::string& err) {
    if (j == "none") return out = LoopType::None, true;
    if (j == "loop" || j == "restart") return out = LoopType::Restart, true;
    if (j == "pingPong") return out = LoopType::PingPong, true;
    if (j == "yoyo") return out = LoopType::Yoyo, true;
    err = "expected \"none\", \"loop\", \"pingPong\" or \"yoyo\"";
    return false;
  }
};
