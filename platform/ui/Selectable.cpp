#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic.Reset(gameObject()->GetComponent<Graphic>());
}

Color Selectable::ColorOf(State state) const {
  Color c = normalColor;
  switch (state) {
    case State::Normal: c = normalColor; break;
    case State::Highlighted: c = highlightedColor; break;
    case State::Pressed: c = pressedColor; break;
    case State::Selected: c = selectedColor; break;
    case State::Disabled: c = disabledColor; break;
  }
  const float k = colorMultiplier;
  return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), Clamp01(c.a * k)};
}

void Selectable::ShowState(State state, float unscaledDt) {
  // Most frames nothing changes: a settled control is left as it is.
  if (tinted_ && state == state_ && fadeElapsed_ >= fadeDuration) return;
  state_ = state;
  // A graphic added after the control (at run time) is found once it exists.
  if (!targetGraphic) targetGraphic.Reset(gameObject()->GetComponent<Graphic>());
  Graphic* graphic = targetGraphic.Get();
  if (!graphic) return;
  const Color target = ColorOf(state);
  // The first state shows at once: a control never fades in from white.
  if (!tinted_ || fadeDuration <= 0) {
    tinted_ = true;
    fadeFrom_ = fadeTo_ = graphic->tint = target;
    fadeElapsed_ = fadeDuration;
    return;
  }
  if (!(target == fadeTo_)) {
    fadeFrom_ = graphic->tint;
    fadeTo_ = target;
    fadeElapsed_ = 0;
  }
  fadeElapsed_ += unscaledDt;
  graphic->tint = Lerp(fadeFrom_, fadeTo_, Clamp01(fadeElapsed_ / fadeDuration));
}
