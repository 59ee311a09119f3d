/*
 * Turns queued pointer and key events into the state the game reads for one frame. The Queue
 * functions only append; BeginFrame ages the old state, then applies events in order until Apply
 * says one must wait. That event blocks all those behind it, even for other pointers or keys, so
 * the order of input is kept. Everything lives in one State without a lock, so feeding and reading
 * must not overlap on different threads.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/StaticReset.h"

namespace {

enum class EventKind { Down, Move, Up, KeyDown, KeyUp };

struct InputEvent {
  EventKind kind;
  int id = 0;  // the pointer, or the key's KeyCode
  Vec2 pos;
};

struct KeyState {
  // `held` lasts across frames; `down` and `up` are cleared by AgePointers at the next one.
  bool down = false, held = false, up = false;
};

struct Pointer {
  int id = 0;
  Vec2 position;
  Vec2 previous;
  TouchPhase phase = TouchPhase::Began;
  // Set by a press or release but not by a move: it is what makes a second press or release wait.
  bool changedThisFrame = false;
};

struct State {
  std::deque<InputEvent> queue;
  std::vector<Pointer> pointers;  // in press order
  Vec2 mouse;
  bool primaryDown = false, primaryHeld = false, primaryUp = false;
  std::array<KeyState, kKeyCodeCount> keys;
};

State& state() {
  static State s;
  return s;
}

Pointer* FindPointer(int id) {
  for (auto& p : state().pointers)
    if (p.id == id) return &p;
  return nullptr;
}

// Begins a new frame for every pointer: finished touches leave, the rest are
// stationary until an event says otherwise.
void AgePointers() {
  auto& s = state();
  // Ended touches were readable for a whole frame, so they can go before new events are applied.
  std::erase_if(s.pointers, [](const Pointer& p) {
    return p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled;
  });
  for (auto& p : s.pointers) {
    p.previous = p.position;
    p.phase = TouchPhase::Stationary;
    p.changedThisFrame = false;
  }
  s.primaryDown = s.primaryUp = false;
  for (KeyState& k : s.keys) k.down = k.up = false;
}

KeyState& KeyOf(int code) { return state().keys[static_cast<size_t>(code)]; }
const KeyState& KeyOf(KeyCode key) {
  // A key outside the table reads as neither down, held nor up.
  static const KeyState kNone;
  const int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCodeCount ? state().keys[static_cast<size_t>(i)] : kNone;
}

// False when the event must wait for the next frame (a second press or
// release of the same pointer in one frame).
bool Apply(const InputEvent& e) {
  auto& s = state();
  Pointer* p = FindPointer(e.id);
  switch (e.kind) {
    case EventKind::Down:
      if (p && p->changedThisFrame) return false;
      if (!p) {
        s.pointers.push_back(Pointer{e.id, e.pos, e.pos, TouchPhase::Began, true});
      } else {
        // A press for a pointer still listed restarts it in place; `previous` is kept, so the
        // delta covers the jump.
        p->position = e.pos, p->phase = TouchPhase::Began, p->changedThisFrame = true;
      }
      if (e.id == 0) s.primaryDown = s.primaryHeld = true, s.mouse = e.pos;
      return true;
    case EventKind::Move:
      if (p && p->changedThisFrame && p->phase == TouchPhase::Ended) return false;
      if (p) {
        p->position = e.pos;
        // A move in the same frame as the press leaves the phase at Began, so the game cannot miss
        // the start of the touch.
        if (p->phase == TouchPhase::Stationary) p->phase = TouchPhase::Moved;
      }
      if (e.id == 0) s.mouse = e.pos;
      return true;
    case EventKind::Up:
      // A tap queued as Down and Up between two frames shows Began in the first; the Up waits here
      // and shows Ended in the next.
      if (p && p->changedThisFrame) return false;
      if (p) p->position = e.pos, p->phase = TouchPhase::Ended, p->changedThisFrame = true;
      // Without a held press there is no release, which is how an Up after DiscardFrame goes
      // unnoticed.
      if (e.id == 0 && s.primaryHeld) s.primaryUp = true, s.primaryHeld = false, s.mouse = e.pos;
      return true;
    case EventKind::KeyDown: {
      KeyState& k = KeyOf(e.id);
      if (k.down || k.up) return false;
      // A repeated KeyDown for a held key is consumed without another press.
      if (!k.held) k.down = k.held = true;
      return true;
    }
    case EventKind::KeyUp: {
      KeyState& k = KeyOf(e.id);
      if (k.down || k.up) return false;
      if (k.held) k.up = true, k.held = false;
      return true;
    }
  }
  return true;
}

class InputSystem : public EngineSystem {
 public:
  void ReadInput() override { Input::BeginFrame(); }
};

}  // namespace

SPINNER_ENGINE_SYSTEM(InputSystem, 0)
SPINNER_STATIC_RESET(Input, [] { Input::Reset(); })

bool Input::GetMouseButtonDown(int button) { return button == 0 && state().primaryDown; }
bool Input::GetMouseButton(int button) { return button == 0 && state().primaryHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && state().primaryUp; }
Vec2 Input::mousePosition() { return state().mouse; }

int Input::touchCount() {
  int n = static_cast<int>(state().pointers.size());
  // With multi-touch off only the earliest pressed pointer still listed is shown.
  return multiTouchEnabled ? n : std::min(n, 1);
}

Touch Input::GetTouch(int index) {
  auto& ps = state().pointers;
  if (index < 0 || index >= touchCount()) return Touch{};
  const Pointer& p = ps[index];
  return Touch{p.id, p.position, p.position - p.previous, p.phase};
}

bool Input::GetKeyDown(KeyCode key) { return KeyOf(key).down; }
bool Input::GetKey(KeyCode key) { return KeyOf(key).held; }
bool Input::GetKeyUp(KeyCode key) { return KeyOf(key).up; }

void Input::QueuePointerDown(int id, Vec2 pos) { state().queue.push_back({EventKind::Down, id, pos}); }
void Input::QueuePointerMove(int id, Vec2 pos) { state().queue.push_back({EventKind::Move, id, pos}); }
void Input::QueuePointerUp(int id, Vec2 pos) { state().queue.push_back({EventKind::Up, id, pos}); }
void Input::QueueKey(KeyCode key, bool down) {
  const int code = static_cast<int>(key);
  // KeyOf(int) indexes the array unchecked, so bad codes must be stopped before they are queued.
  if (code < 0 || code >= kKeyCodeCount) return;
  state().queue.push_back({down ? EventKind::KeyDown : EventKind::KeyUp, code, {}});
}
void Input::QueueKeyPress(KeyCode key) { QueueKey(key, true), QueueKey(key, false); }
bool Input::HasQueuedEvents() { return !state().queue.empty(); }

void Input::BeginFrame() {
  // Ageing must come first: it clears the flags that made an event wait, which would otherwise be
  // refused again.
  AgePointers();
  auto& q = state().queue;
  while (!q.empty() && Apply(q.front())) q.pop_front();
}

void Input::DiscardFrame() {
  // The queue and the mouse position are kept, so events still waiting are applied by the next
  // BeginFrame.
  auto& s = state();
  s.pointers.clear();
  s.primaryDown = s.primaryHeld = s.primaryUp = false;
  s.keys = {};
}

// Replaces everything in State, queued events and mouse position included, unlike DiscardFrame.
void Input::Reset() { state() = State{}; }
