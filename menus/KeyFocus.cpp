#include "menus/KeyFocus.h"

#include <algorithm>
#include <optional>

#include "menus/BackKey.h"
#include "menus/BackKeyClose.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputActions.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Selectable.h"

SPINNER_REGISTER_COMPONENT(KeyFocus)

namespace {

bool IsUnder(const GameObject* object, const GameObject* ancestor) {
  for (; object; object = object->parent())
    if (object == ancestor) return true;
  return false;
}

// On a panel the back key closes, open or not: a closing pop-up's buttons
// belong to it while it slides away, not to the screen below.
bool OnAnyPanel(const GameObject* object) {
  for (; object; object = object->parent())
    if (object->GetComponent<BackKeyClose>()) return true;
  return false;
}

// What of a control shows: inside its masks and the screen.
Rect Visible(const Rect& r, const Rect& clip) {
  const Rect screen{0, 0, float(Screen::width), float(Screen::height)};
  const float x0 = std::max({r.x, clip.x, screen.x}), y0 = std::max({r.y, clip.y, screen.y});
  const float x1 = std::min({r.x + r.w, clip.x + clip.w, screen.w}), y1 = std::min({r.y + r.h, clip.y + clip.h, screen.h});
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool AnyKeyDown() {
  for (int key = 0; key < kKeyCodeCount; ++key)
    if (Input::GetKeyDown(static_cast<KeyCode>(key))) return true;
  return false;
}

int IndexOf(const std::vector<FocusTarget>& targets, const GameObject* object) {
  for (size_t i = 0; i < targets.size(); ++i)
    if (targets[i].object == object) return int(i);
  return -1;
}

}  // namespace

void KeyFocus::Reflect(TypeBuilder<KeyFocus>& t) {
  t.Setting("spinnerTakesKeys", &KeyFocus::spinnerTakesKeys).Setting("firstFocus", &KeyFocus::firstFocus);
}

GameObject* KeyFocus::Scope() const {
  BackKeyClose* top = BackKey::TopMostOpen();
  return top ? top->gameObject() : nullptr;
}

std::vector<FocusTarget> KeyFocus::Targets() const {
  std::vector<FocusTarget> targets;
  auto* ui = Engine::Get().GetSystem<InterfaceSystem>();
  if (!ui) return targets;
  // Between frames the layout is gone; made afresh for a caller outside the frame.
  const InterfaceTree& tree = ui->tree().nodes().empty() ? ui->Refresh() : ui->tree();
  GameObject* scope = Scope();
  for (const InterfaceNode& n : tree.nodes()) {
    const Selectable* control = n.selectable;
    if (!n.visible || !control || n.object != control->gameObject()) continue;
    if (!control->isActiveAndEnabled() || !control->IsInteractable() || !n.object->rect) continue;
    if (scope ? !IsUnder(n.object, scope) : OnAnyPanel(n.object)) continue;
    const Rect shown = Visible(n.object->rect->screenRect, n.clip);
    if (shown.w <= 0 || shown.h <= 0) continue;
    targets.push_back({n.object, shown});
  }
  FocusNavigation::SortForReading(targets);
  return targets;
}

void KeyFocus::Update() {
  if (Input::GetMouseButtonDown(0)) usingKeys_ = false;  // the pointer took the focus away
  if (AnyKeyDown()) usingKeys_ = true;
  // The controls are gathered only when the keys need them: most frames of a
  // pointer's game need nothing but the panel on top.
  std::optional<std::vector<FocusTarget>> gathered;
  auto targets = [&]() -> const std::vector<FocusTarget>& {
    if (!gathered) gathered = Targets();
    return *gathered;
  };
  FollowScope(targets);
  if (const Move move = MoveAsked(); move != Move::None) {
    MoveFocus(move, targets());
  } else if (InputActions::Down(InputAction::Submit)) {
    Activate(targets());
  }
}

// A panel opened or closed: keys enter the new one where they last were,
// else at its first control; a control that went away loses the focus.
void KeyFocus::FollowScope(const std::function<const std::vector<FocusTarget>&()>& targets) {
  GameObject* scope = Scope();
  GameObject* focus = EventSystem::focusedGameObject();
  const bool changed = (scope == nullptr) != scopeBare_ || (scope && scope != scope_.Get());
  if (!changed) {
    if (focus && IndexOf(targets(), focus) < 0) EventSystem::SetFocusedGameObject(nullptr);
    return;
  }
  Remember(scopeBare_ ? nullptr : scope_.Get(), scopeBare_, focus);
  scope_.Reset(scope);
  scopeBare_ = scope == nullptr;
  GameObject* next = nullptr;
  if (usingKeys_) {
    const std::vector<FocusTarget>& now = targets();
    next = Remembered(scope, scopeBare_);
    if (IndexOf(now, next) < 0) next = FirstFocus(scope);
    if (IndexOf(now, next) < 0) next = nullptr;
    if (!next && !NothingIsAStop() && !now.empty()) next = now.front().object;
  }
  EventSystem::SetFocusedGameObject(next);
}

GameObject* KeyFocus::FirstFocus(GameObject* scope) const {
  if (!scope) return firstFocus.Get();
  BackKeyClose* panel = scope->GetComponent<BackKeyClose>();
  return panel ? panel->firstFocus.Get() : nullptr;
}

bool KeyFocus::NothingIsAStop() const { return spinnerTakesKeys && scopeBare_; }

KeyFocus::Move KeyFocus::MoveAsked() const {
  if (InputActions::Down(InputAction::Next)) return Move::Next;
  if (InputActions::Down(InputAction::Previous)) return Move::Previous;
  if (InputActions::Down(InputAction::Up)) return Move::Up;
  if (InputActions::Down(InputAction::Down)) return Move::Down;
  if (NothingIsAStop()) return Move::None;  // left and right choose the spinner's way
  if (InputActions::Down(InputAction::Left)) return Move::Left;
  if (InputActions::Down(InputAction::Right)) return Move::Right;
  return Move::None;
}

void KeyFocus::MoveFocus(Move move, const std::vector<FocusTarget>& targets) {
  if (targets.empty()) return;
  const bool forward = move == Move::Next || move == Move::Down || move == Move::Right;
  const int last = int(targets.size()) - 1;
  const int at = IndexOf(targets, EventSystem::focusedGameObject());
  int next = -1;
  if (at < 0) {
    next = forward ? std::max(0, IndexOf(targets, FirstFocus(Scope()))) : last;
  } else {
    switch (move) {
      case Move::Left: next = FocusNavigation::Toward(targets, at, {-1, 0}); break;
      case Move::Right: next = FocusNavigation::Toward(targets, at, {1, 0}); break;
      case Move::Up: next = FocusNavigation::Toward(targets, at, {0, 1}); break;
      case Move::Down: next = FocusNavigation::Toward(targets, at, {0, -1}); break;
      default: break;
    }
    // Tab goes in reading order, and so does an arrow with nothing that way:
    // every control can be reached with any of the keys.
    if (next < 0) {
      next = forward ? at + 1 : at - 1;
      const bool pastTheEnd = next > last || next < 0;
      if (pastTheEnd) next = NothingIsAStop() ? -1 : (forward ? 0 : last);
    }
  }
  EventSystem::SetFocusedGameObject(next < 0 ? nullptr : targets[size_t(next)].object);
}

void KeyFocus::Activate(const std::vector<FocusTarget>& targets) {
  GameObject* focus = EventSystem::focusedGameObject();
  if (!focus) {
    // Nothing to activate yet: show where the keys are.
    if (NothingIsAStop() || targets.empty()) return;
    const int first = std::max(0, IndexOf(targets, FirstFocus(Scope())));
    EventSystem::SetFocusedGameObject(targets[size_t(first)].object);
    return;
  }
  if (Selectable* control = focus->GetComponent<Selectable>()) control->OnClick();
}

GameObject* KeyFocus::Remembered(GameObject* scope, bool bare) const {
  for (const Memory& m : memory_)
    if (m.bare == bare && (bare || m.scope.Get() == scope)) return m.focus.Get();
  return nullptr;
}

void KeyFocus::Remember(GameObject* scope, bool bare, GameObject* focus) {
  // Panels that are gone take their memory with them.
  std::erase_if(memory_, [](const Memory& m) { return !m.bare && !m.scope; });
  for (Memory& m : memory_)
    if (m.bare == bare && (bare || m.scope.Get() == scope)) {
      m.focus.Reset(focus);
      return;
    }
  Memory m;
  m.scope.Reset(scope);
  m.bare = bare;
  m.focus.Reset(focus);
  memory_.push_back(std::move(m));
}
