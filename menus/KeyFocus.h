// The keys and a gamepad in the menus, one per scene (on the canvas beside
// BackKey): the arrows, the d-pad, Tab and Shift+Tab move a visible focus
// between the interactable controls of the top-most open panel (or of the
// screen, with none open), and Space, Enter or A activate the focused one.
// A panel opened by keys is entered at its `firstFocus` (BackKeyClose; the
// bare screen's is this component's) or else its first control; closing it brings the focus back where it was. A press of the pointer hides the focus until
// a key moves it again.
//
// In play (`spinnerTakesKeys`) the bare screen leaves left, right and the
// flick keys to the spinner: up, down and Tab walk the play buttons and
// "nothing", the spinner's own stop.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/FocusNavigation.h"

class KeyFocus : public Component {
  SPINNER_COMPONENT(KeyFocus)

 public:
  bool spinnerTakesKeys = false;  // in play: see above
  ObjectRef firstFocus;           // where the keys enter the bare screen; none: its first control

  // The controls the focus may move to now, in reading order.
  std::vector<FocusTarget> Targets() const;

  void Update() override;

 private:
  enum class Move { None, Next, Previous, Left, Right, Up, Down };
  Move MoveAsked() const;
  GameObject* Scope() const;
  bool NothingIsAStop() const;
  GameObject* FirstFocus(GameObject* scope) const;
  void FollowScope(const std::function<const std::vector<FocusTarget>&()>& targets);
  void MoveFocus(Move move, const std::vector<FocusTarget>& targets);
  void Activate(const std::vector<FocusTarget>& targets);
  GameObject* Remembered(GameObject* scope, bool bare) const;
  void Remember(GameObject* scope, bool bare, GameObject* focus);

  struct Memory {
    ObjectRef scope;  // empty: the bare screen
    bool bare = false;
    ObjectRef focus;
  };
  bool usingKeys_ = false;  // a key went down since the pointer was last pressed
  ObjectRef scope_;
  bool scopeBare_ = true;
  std::vector<Memory> memory_;
};
