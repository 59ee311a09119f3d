/*
 * Turns the mouse into interface events once per dispatch. The tree is laid out afresh, the node
 * under the mouse is found, and its nearest control feeds the press, hold and release handlers.
 * The press lives across frames in pressed_, dragView_ and dragging_, which PointerDown sets and
 * PointerUp clears. Scroll views and control states follow the pointer work, so they show its
 * result in the same frame.
 */
#include "platform/ui/InterfaceSystem.h"

#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

SPINNER_ENGINE_SYSTEM(InterfaceSystem, 10)

namespace {
Vec2 ScreenSize() { return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}; }
}  // namespace

InterfaceTree& InterfaceSystem::Refresh() {
  tree_.Rebuild(ScreenSize());
  return tree_;
}

void InterfaceSystem::DispatchInterfaceEvents() {
  Refresh();
  const Vec2 position = Input::mousePosition();
  const int hit = tree_.HitTest(position);
  Selectable* over = tree_.ControlOf(hit);
  Selectable* clicked = nullptr;
  if (Input::GetMouseButtonDown(0)) PointerDown(position, hit);
  else if (Input::GetMouseButton(0)) PointerHeld(position);
  // Not an else: a press and release within one frame run PointerDown and then PointerUp, and
  // still click.
  if (Input::GetMouseButtonUp(0)) clicked = PointerUp(position, over);
  hovered_.Reset(over);
  // Taken after PointerUp has cleared pressed_, so a released control no longer shows as pressed.
  // The first test keeps two nulls from counting as a match.
  pressedIsUnder_ = pressed_ && pressed_.Get() == over;

  const float dt = Time::unscaledDeltaTime;
  StepScrollViews(dt);
  ShowControlStates(dt);
  // Last: the click's operations may change anything, the interface included.
  if (clicked) clicked->OnClick();
}

void InterfaceSystem::Draw() { Refresh(); }

void InterfaceSystem::PointerDown(Vec2 position, int hit) {
  EventSystem::SetFocusedGameObject(nullptr);  // the player has taken up the pointer
  Selectable* control = tree_.ControlOf(hit);
  GameObject* target = control ? control->gameObject() : nullptr;
  if (target != EventSystem::currentSelectedGameObject()) EventSystem::SetSelectedGameObject(nullptr);
  if (control && control->IsInteractable()) EventSystem::SetSelectedGameObject(target);
  pressed_.Reset(control);
  dragView_.Reset(tree_.ScrollViewOf(hit));
  if (dragView_) dragView_->StopMovement();  // a touch stops a coasting list
  dragging_ = false;
  pressPosition_ = position;
}

void InterfaceSystem::PointerHeld(Vec2 position) {
  ScrollRect* view = dragView_.Get();
  if (!view) return;
  if (!dragging_ && (position - pressPosition_).Length() >= EventSystem::pixelDragThreshold) {
    dragging_ = true;
    // Starts from the press point, not from here, so the content also makes up the distance
    // covered before the threshold was reached.
    view->BeginDrag(pressPosition_);
    pressed_.Reset();  // a drag is no click
  }
  if (dragging_) view->Drag(position);
}

Selectable* InterfaceSystem::PointerUp(Vec2 position, Selectable* over) {
  Selectable* clicked = nullptr;
  if (dragging_) {
    if (ScrollRect* view = dragView_.Get()) {
      // Takes in the movement up to the release before the drag ends.
      view->Drag(position);
      view->EndDrag();
    }
  } else if (pressed_ && pressed_.Get() == over) {
    clicked = over;
  }
  pressed_.Reset();
  dragView_.Reset();
  dragging_ = false;
  return clicked;
}

void InterfaceSystem::StepScrollViews(float dt) {
  for (const InterfaceNode& n : tree_.nodes())
    if (n.visible && n.scroll) n.scroll->Step(dt);
}

void InterfaceSystem::ShowControlStates(float dt) {
  GameObject* selected = EventSystem::currentSelectedGameObject();
  GameObject* focused = EventSystem::focusedGameObject();
  for (const InterfaceNode& n : tree_.nodes()) {
    Selectable* s = n.selectable;
    if (!n.visible || !s) continue;
    using State = Selectable::State;
    State state = State::Normal;
    // The order is the priority: a disabled control shows as disabled even under the pointer, and
    // a pressed one with the pointer off it falls through to the later cases.
    if (!s->IsInteractable()) state = State::Disabled;
    else if (s == pressed_.Get() && pressedIsUnder_) state = State::Pressed;
    else if (s == hovered_.Get() || n.object == focused) state = State::Highlighted;
    else if (n.object == selected) state = State::Selected;
    s->ShowState(state, dt);
  }
}
