// A full-screen menu: fills its parent exactly, and reports whether its
// animator's "IsOpen" parameter is set.
#pragma once
#include <string>

#include "platform/core/Component.h"

class Animator;

class Menu : public Component {
  SPINNER_COMPONENT(Menu)

 public:
  Handle<Animator> _animtor;

  bool IsOpen() const;
  // Present for callers that set it; the animator follows its own parameter.
  void IsOpen(bool value);
  void ResetObject();
  void DisableObject(std::string objectName);

  void Awake() override;
};
