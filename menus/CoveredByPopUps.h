// Controls that an open pop-up lies over: while any pop-up below `popUps` is
// open they are not drawn and take no presses, so nothing of the screen
// beneath shows through the pop-up's dim between its own buttons. A pop-up
// counts as open from the moment it is switched on until its closing begins
// ("IsOpen" cleared), so the controls come back while it shrinks away.
#pragma once
#include <vector>

#include "platform/core/Component.h"

class Graphic;

class CoveredByPopUps : public Component {
  SPINNER_COMPONENT(CoveredByPopUps)

 public:
  ObjectRef popUps;                // its children are the pop-ups
  std::vector<ObjectRef> covered;  // hidden, with everything below them, while one is open

  bool IsCovering() const { return covering_; }

  void Update() override;
  void OnDisable() override;

 private:
  bool AnyPopUpOpen() const;
  void Cover();
  void Uncover();

  bool covering_ = false;
  std::vector<Handle<Graphic>> hidden_;  // exactly what Cover switched off
};
