/*
 * Plays a controller's states: each Advance takes at most one transition, ties the pose to the
 * clip when needed, moves the time on, poses the object and fires the events passed. State changes
 * go through Enter, which raises generation_; Advance and FireCycle compare it after calling out,
 * to notice that the state changed under them. Completing the controller and loading its clips
 * must come first, so Play, SetBool and Advance begin with EnsureReady.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorCodec.h"
#include "platform/core/Engine.h"
#include "platform/core/Inspect.h"
#include "platform/core/Log.h"

namespace {
// A frame longer than this many loops of a short clip fires each event at most this often.
constexpr long kMaxCyclesPerFrame = 64;

// The comma expression makes the registration part of a constant's initialiser, so the describer
// is added during static initialisation.
const bool kDescribeState = (Inspect::AddDescriber([](const GameObject& o, Inspect::Fields& fields) {
  if (auto* a = o.GetComponent<Animator>(); a && !a->GetCurrentStateName().empty())
    fields.emplace_back("state", a->GetCurrentStateName());
}), true);
}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Setting("controller", &Animator::controller)
      .Setting("updateMode", &Animator::updateMode)
      .Setting("speed", &Animator::speed)
      .Op("Play", &Animator::PlayOp);
}
SPINNER_REGISTER_COMPONENT(Animator)

// --- Life ---

void Animator::Awake() { EnsureReady(); }

void Animator::OnEnable() {
  EnsureReady();
  if (auto* system = Engine::Get().GetSystem<AnimationSystem>()) system->Add(*this);
}

void Animator::OnDisable() {
  // The system skips this animator from here on and unlists it after its pass. Rewind raises
  // generation_, which stops an Advance whose own pose or event switched the object off.
  running_ = false;
  Rewind();
}

void Animator::EnsureReady() {
  if (ready_) return;
  // Set before the work and kept on an error, so a faulty controller is logged once, not on every
  // call.
  ready_ = true;
  std::string err;
  if (!controller.Complete(err)) Log::Error(Where() + ": " + err);
  controller.LoadClips();
  Rewind();
}

void Animator::SetController(AnimatorController newController) {
  controller = std::move(newController);
  // Forces the new controller through completion, clip loading and Rewind, which also resets the
  // parameters.
  ready_ = false;
  EnsureReady();
}

void Animator::Rewind() {
  values_.clear();
  for (auto& [name, value] : controller.parameters) values_.push_back(value);
  const AnimatorState* first = controller.FindState(controller.defaultState);
  // Without a default state the index is -1: State() is then null and Advance does nothing.
  Enter(first ? int(first - controller.states.data()) : -1, 0);
}

void Animator::Enter(int stateIndex, float time) {
  current_ = stateIndex;
  time_ = std::max(0.f, time);
  enteredNow_ = true;
  bindPending_ = true;
  ++generation_;
}

// --- Requests ---

bool Animator::Accepts(std::string_view what) const {
  if (gameObject()->activeInHierarchy()) return true;
  Log::Warning(Where() + ": " + std::string(what) + " while the object is switched off; ignored");
  return false;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  if (!Accepts("Play(\"" + state + "\")")) return;
  EnsureReady();
  if (layer != -1 && layer != 0) {
    Log::Warning(Where() + ": no layer " + std::to_string(layer) + "; Play(\"" + state + "\") ignored");
    return;
  }
  const AnimatorState* target = controller.FindState(state);
  if (!target) {
    Log::Warning(Where() + ": no state \"" + state + "\"");
    return;
  }
  if (std::isnan(normalizedTime) && target == State()) return;
  // For a state 0.5 seconds long, a normalizedTime of 0.5 enters at 0.25 seconds. An explicit time
  // restarts even the state already playing.
  float start = std::isnan(normalizedTime) ? 0.f : normalizedTime * target->Length();
  Enter(int(target - controller.states.data()), start);
}

void Animator::SetBool(std::string_view parameter, bool value) {
  if (!Accepts("SetBool(\"" + std::string(parameter) + "\")")) return;
  EnsureReady();
  int i = controller.ParameterIndex(parameter);
  // Checked against values_ too, because controller is public and can gain parameters without a
  // Rewind.
  if (i < 0 || size_t(i) >= values_.size()) {
    Log::Warning(Where() + ": no parameter \"" + std::string(parameter) + "\"");
    return;
  }
  values_[i] = value;
}

bool Animator::GetBool(std::string_view parameter) const {
  int i = controller.ParameterIndex(parameter);
  return i >= 0 && size_t(i) < values_.size() && values_[i];
}

// --- State ---

const AnimatorState* Animator::State() const {
  return current_ >= 0 && size_t(current_) < controller.states.size() ? &controller.states[current_] : nullptr;
}

const std::string& Animator::GetCurrentStateName() const {
  static const std::string kNone;
  const AnimatorState* s = State();
  return s ? s->name : kNone;
}

// The State() check keeps an empty name from matching when there is no current state.
bool Animator::IsInState(std::string_view state) const { return GetCurrentStateName() == state && State(); }

float Animator::normalizedTime() const {
  const AnimatorState* s = State();
  if (!s) return 0;
  return s->Length() > 0 ? time_ / s->Length() : 1.f;
}

bool Animator::AtEnd() const {
  const AnimatorState* s = State();
  return !s || time_ >= s->Length();
}

float Animator::PoseTime() const {
  const AnimatorState* s = State();
  if (!s || s->Length() <= 0) return 0;
  // At 1.2 seconds into a 0.5 second clip, a looping state poses at 0.2 and any other holds at
  // 0.5.
  return s->Loops() ? std::fmod(time_, s->Length()) : std::min(time_, s->Length());
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  // An unknown parameter reads as false, so a condition that wants false holds for it.
  for (auto& [param, value] : t.when)
    if (GetBool(param) != value) return false;
  return !t.atEnd || AtEnd();
}

bool Animator::TakeTransition() {
  const AnimatorState* s = State();
  if (!s) return false;
  // List order is priority: the first transition that holds wins. Those leading to the current
  // state are passed over, so a "*" transition does not keep restarting its own target.
  for (const AnimatorTransition& t : controller.transitions) {
    if (t.to == s->name || (t.from != "*" && t.from != s->name) || !ConditionsHold(t)) continue;
    const AnimatorState* next = controller.FindState(t.to);
    if (!next) continue;
    Enter(int(next - controller.states.data()), 0);
    return true;
  }
  return false;
}

// --- One frame ---

void Animator::Advance(float dt, float unscaledDt) {
  EnsureReady();
  // Tested before time moves, so a state that reached its end last frame has already been posed
  // there before an atEnd transition leaves it.
  TakeTransition();
  const AnimatorState* s = State();
  if (!s) return;
  // Motion reduced or no longer reduced changes the clip without leaving the state.
  if (bindPending_ || boundClip_ != s->Playing().get()) {
    bindPending_ = false;
    boundClip_ = s->Playing().get();
    std::vector<std::string> missing;
    pose_.Bind(boundClip_, *gameObject(), missing);
    for (auto& m : missing) {
      std::string line = "clip \"" + (boundClip_ ? boundClip_->name : s->clipName) + "\": " + m;
      if (std::find(reported_.begin(), reported_.end(), line) != reported_.end()) continue;
      Log::Warning(Where() + ": " + line);
      reported_.push_back(line);
    }
  }
  const float step = (updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : dt) * std::max(0.f, speed) * s->speed;
  const float from = time_;
  // Read and cleared before posing and events, so that an Enter made during either sets the flag
  // for the next step.
  const bool inclusive = enteredNow_;
  enteredNow_ = false;
  time_ += step;
  const unsigned generation = generation_;
  pose_.Apply(PoseTime());
  if (generation != generation_) return;  // the pose switched this animator's object off
  FireEvents(from, time_, inclusive);
}

void Animator::FireEvents(float from, float to, bool inclusive) {
  const AnimatorState* s = State();
  std::shared_ptr<const AnimationClip> clip = s ? s->Playing() : nullptr;  // kept: an event may replace the controller
  if (!clip || clip->events.empty()) return;
  if (!s->Loops()) {
    FireCycle(*clip, from, to, inclusive, 0);
    return;
  }
  const float length = s->Length();
  long first = long(std::floor(from / length));
  const long last = long(std::floor(to / length));
  // With a 0.5 second clip, a step from 0 to 50 spans cycles 0 to 100; the cap drops the oldest
  // and starts at 36.
  first = std::max(first, last - kMaxCyclesPerFrame);
  for (long k = first; k <= last; ++k)
    if (!FireCycle(*clip, from, to, inclusive, float(k) * length)) return;
}

// Fires the events of one pass of the clip (starting at `offset`) that lie in
// (from, to], or [from, to] on the first step of a state. False once an event
// has changed the state: the rest belong to a state no longer playing.
bool Animator::FireCycle(const AnimationClip& clip, float from, float to, bool inclusive, float offset) {
  const unsigned generation = generation_;
  for (const AnimEvent& e : clip.events) {
    // In a looping 0.5 second clip with an event at 0.1, a step from 0.4 to 0.7 covers two cycles:
    // offset 0 gives 0.1, already past, and offset 0.5 gives 0.6, which fires.
    const float at = e.t + offset;
    // Relies on the events being sorted by time.
    if (at > to) break;
    if (at < from || (at == from && !inclusive)) continue;
    if (gameObject()->SendMessage(e.op, e.arg) == 0)
      Log::Warning(Where() + ": event \"" + e.op + "\" of clip \"" + clip.name + "\" was taken by no component (none has the operation, or its argument does not fit)");
    // The operation just called may have entered another state, switched the object off or
    // destroyed this animator.
    if (generation != generation_ || IsDestroyed()) return false;
  }
  return true;
}

std::string Animator::Where() const { return "Animator on " + (gameObject() ? gameObject()->Path() : std::string("?")); }
