// Scene data names a clip by its synthesised sound's name: "clip": "coin".
#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/SettingCodec.h"

template <>
struct SettingCodec<AudioClipRef> {
  static bool Read(const json& j, AudioClipRef& out, LoadContext&, std::string& err) {
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_string()) return err = "expected a sound name", false;
    out = AudioClip::Named(j.get<std::string>());
    if (!out) err = "no sound named \"" + j.get<std::string>() + "\"";
    return out != nullptr;
  }
};
