// Scene-data readers for the animator's settings: the inline controller and
// the update mode ("normal" or "unscaledTime").
#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/SettingCodec.h"

template <>
struct SettingCodec<AnimatorController> {
  static bool Read(const json& j, AnimatorController& out, LoadContext&, std::string& err) {
    return AnimatorController::FromJson(j, out, err);
  }
  // Parses into a throwaway controller purely for the side effect: LoadClips fills the shared clip
  // cache, so a later animator finds its clips there. A controller that does not parse is passed
  // over without a message.
  static void Warm(const json& j) {
    AnimatorController controller;
    std::string err;
    if (AnimatorController::FromJson(j, controller, err)) controller.LoadClips();
  }
};

template <>
struct SettingCodec<AnimatorUpdateMode> {
  static bool Read(const json& j, AnimatorUpdateMode& out, LoadContext&, std::string& err) {
    // The comma expression assigns and then yields true. Any other value, including one that is
    // not a string, leaves `out` as it was.
    if (j == "normal") return out = AnimatorUpdateMode::Normal, true;
    if (j == "unscaledTime") return out = AnimatorUpdateMode::UnscaledTime, true;
    err = "expected \"normal\" or \"unscaledTime\"";
    return false;
  }
};
