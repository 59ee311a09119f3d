// A control the pointer can press: it shows its state (normal, highlighted,
// pressed, selected, disabled) by tinting its target graphic, fading over
// fadeDuration seconds of unscaled time. Buttons and toggles build on it.
#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

class Selectable : public Component {
 public:
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable = true;
  Handle<Graphic> targetGraphic;  // the object's own image or text unless scene data names one
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color selectedColor{0.961f, 0.961f, 0.961f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;

  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool on) { interactable = on; }
  State state() const { return state_; }

  void Awake() override;
  // Interface system: the state the pointer and the selection put it in this frame.
  void ShowState(State state, float unscaledDt);
  // Interface system: the pointer was pressed and released over this control.
  virtual void OnClick() {}

 protected:
  template <class T>
  static void ReflectSelectable(TypeBuilder<T>& t) {
    t.template Setting<bool>("interactable", &T::interactable)
        .template Setting<Handle<Graphic>>("targetGraphic", &T::targetGraphic)
        .template Setting<Color>("normalColor", &T::normalColor)
        .template Setting<Color>("highlightedColor", &T::highlightedColor)
        .template Setting<Color>("pressedColor", &T::pressedColor)
        .template Setting<Color>("selectedColor", &T::selectedColor)
        .template Setting<Color>("disabledColor", &T::disabledColor)
        .template Setting<float>("colorMultiplier", &T::colorMultiplier)
        .template Setting<float>("fadeDuration", &T::fadeDuration);
  }

 private:
  Color ColorOf(State state) const;
  State state_ = State::Normal;
  bool tinted_ = false;
  Color fadeFrom_, fadeTo_;
  float fadeElapsed_ = 0;
};
