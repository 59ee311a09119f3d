// Easing curves: progress 0..1 in, eased progress out, 0 at the start and 1
// at the end. Back and elastic overshoot on the way; bounce stays in 0..1.
#pragma once
#include <string>
#include <string_view>

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
constexpr int kEaseCount = int(Ease::InOutBounce) + 1;

// `t` is clamped to 0..1.
float Evaluate(Ease ease, float t);

// "linear", "InQuad", "easeInQuad" (any letter case) and so on; false when unknown.
bool ParseEase(std::string_view name, Ease& out);
std::string EaseName(Ease ease);
