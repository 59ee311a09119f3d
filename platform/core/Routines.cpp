// The routine scheduler and scheduled calls. A routine's first step runs when
// it is started; later steps run in the frame's routine pass (or its
// end-of-frame pass) once what it waits for has come. A routine stopped while
// it is running is freed when it next suspends, never under its own feet.
#include "platform/core/EngineState.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle parent) {
  childError_ = std::make_shared<std::exception_ptr>();
  handle_.promise().errorForAwaiter = childError_;
  Component* owner = parent.promise().owner;
  RoutineRef child = owner ? Engine::Get().StartRoutine(*owner, std::move(*this), {}) : RoutineRef{};
  parent.promise().awaited = child.id;
  parent.promise().wake = {Wake::Kind::Until, 0, 0, [child] { return !child.IsRunning(); }};
}

void Routine::await_resume() const {
  if (childError_ && *childError_) std::rethrow_exception(*childError_);
}

bool RoutineRef::IsRunning() const { return id != 0 && Engine::Get().IsRoutineRunning(id); }

void RoutineRef::await_suspend(Routine::Handle h) const {
  RoutineRef self = *this;
  h.promise().wake = {Wake::Kind::Until, 0, 0, [self] { return !self.IsRunning(); }};
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wake = {Wake::Kind::GameTime, Time::time + seconds, 0, nullptr};
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  h.promise().wake = {Wake::Kind::RealTime, Time::unscaledTime + seconds, 0, nullptr};
}

void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().wake = {Wake::Kind::Frame, 0, Time::frameCount + 1, nullptr};
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
  h.promise().wake = {Wake::Kind::EndOfFrame, 0, Time::frameCount, nullptr};
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  h.promise().wake = {Wake::Kind::Until, 0, 0, predicate};
}

namespace {
void Free(RoutineEntry& e, std::unordered_set<uint64_t>& live) {
  if (e.handle) e.handle.destroy();
  e.handle = {};
  e.dead = true;
  live.erase(e.id);
}

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

// An exception that ended a routine goes to the routine awaiting it, which
// throws it again where it waits; with none, it is logged here.
void HandOnOrLog(const RoutineEntry& e) {
  auto& promise = e.handle.promise();
  if (promise.errorForAwaiter) {
    *promise.errorForAwaiter = promise.error;
    return;
  }
  const Component* owner = e.owner.Get();
  Log::Error("Routine " + (e.name.empty() ? std::string("(awaited)") : e.name) + " of " +
             (owner ? owner->Type().name : std::string("a destroyed component")) +
             " ended with an exception: " + Describe(promise.error) + "; it is stopped.");
}
}  // namespace

RoutineRef Engine::StartRoutine(Component& owner, Routine routine, std::string name) {
  if (!routine.valid() || owner.IsDestroyed()) return {};
  if (!owner.gameObject() || !owner.gameObject()->activeInHierarchy()) {
    Log::Warning("Routine " + name + " not started: " + owner.name() + " is switched off.");
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = impl_->nextRoutineId++;
  entry->name = std::move(name);
  entry->owner.Reset(&owner);
  entry->handle = routine.Release();
  entry->handle.promise().owner = &owner;
  RoutineEntry* raw = entry.get();
  impl_->liveRoutines.insert(raw->id);
  impl_->routines.push_back(std::move(entry));
  Resume(*raw);
  return {raw->id};
}

void Engine::Resume(RoutineEntry& e) {
  if (e.dead || !e.handle) return;
  e.running = true;
  e.handle.resume();
  e.running = false;
  if (e.handle.done() && e.handle.promise().error) HandOnOrLog(e);
  if (e.dead || e.handle.done()) Free(e, impl_->liveRoutines);
}

void Engine::Stop(RoutineEntry& e) {
  if (e.dead) return;
  uint64_t awaited = 0;
  if (e.handle) {
    awaited = e.handle.promise().awaited;
    e.handle.promise().errorForAwaiter.reset();  // nobody waits for its end any more
  }
  e.dead = true;
  impl_->liveRoutines.erase(e.id);
  if (!e.running) Free(e, impl_->liveRoutines);
  // What it awaits is part of it: the chain stops down to its last link.
  if (awaited) StopRoutine(awaited);
}

void Engine::StopRoutines(Component& owner, std::string_view name) {
  // By index: a frame freed here may start routines as its locals go.
  auto& list = impl_->routines;
  for (size_t i = 0; i < list.size(); ++i) {
    RoutineEntry& e = *list[i];
    if (e.dead || e.owner.Get() != &owner) continue;
    if (!name.empty() && e.name != name) continue;
    Stop(e);
  }
}

void Engine::StopRoutine(uint64_t id) {
  auto& list = impl_->routines;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]->id == id) Stop(*list[i]);
}

bool Engine::IsRoutineRunning(uint64_t id) const { return impl_->liveRoutines.count(id) > 0; }

bool Engine::IsDue(const RoutineEntry& e, bool endOfFrame) const {
  const Wake& w = e.handle.promise().wake;
  if (endOfFrame != (w.kind == Wake::Kind::EndOfFrame)) return false;
  switch (w.kind) {
    case Wake::Kind::Now: return true;
    case Wake::Kind::GameTime: return Time::time >= w.until;
    case Wake::Kind::RealTime: return Time::unscaledTime >= w.until;
    case Wake::Kind::Frame: return Time::frameCount >= w.frame;
    case Wake::Kind::EndOfFrame: return Time::frameCount >= w.frame;
    case Wake::Kind::Until: return !w.predicate || w.predicate();
  }
  return false;
}

void Engine::RunRoutines(bool endOfFrame) {
  auto& list = impl_->routines;
  // Routines started during this pass have run their first step already and
  // are looked at from the next pass on.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *list[i];
    if (e.dead) continue;
    if (!e.owner) {  // its component is gone
      Free(e, impl_->liveRoutines);
      continue;
    }
    if (IsDue(e, endOfFrame)) Resume(e);
  }
  std::erase_if(list, [](const std::unique_ptr<RoutineEntry>& e) { return e->dead && !e->running; });
}

void Engine::ScheduleCall(Component& owner, std::string_view op, float delay) {
  ScheduledCall call;
  call.owner.Reset(&owner);
  call.op = std::string(op);
  call.due = Time::time + delay;
  impl_->calls.push_back(std::move(call));
}

void Engine::CancelCalls(Component& owner, std::string_view op) {
  for (auto& c : impl_->calls)
    if (c.owner.Get() == &owner && (op.empty() || c.op == op)) c.dead = true;
}

bool Engine::HasCall(const Component& owner, std::string_view op) const {
  for (auto& c : impl_->calls)
    if (!c.dead && c.owner.Get() == &owner && (op.empty() || c.op == op)) return true;
  return false;
}

void Engine::RunScheduledCalls() {
  auto& calls = impl_->calls;
  const size_t count = calls.size();
  for (size_t i = 0; i < count; ++i) {
    if (calls[i].dead) continue;
    Component* owner = calls[i].owner.Get();
    if (!owner) {
      calls[i].dead = true;
      continue;
    }
    if (Time::time < calls[i].due) continue;
    calls[i].dead = true;
    std::string op = calls[i].op;  // the call may add calls and move the vector
    if (!owner->CallOperation(op))
      Log::Error("Scheduled call: " + owner->Type().name + " has no operation " + op);
  }
  std::erase_if(calls, [](const ScheduledCall& c) { return c.dead; });
}
