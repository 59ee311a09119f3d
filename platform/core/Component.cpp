/*
 * Passes a component's requests on to the one Engine with the component itself as owner, so
 * routines and delayed calls are stored in the engine, not here. StartCoroutine by name and
 * CallOperation first look the text up in the component's TypeInfo, and a name that is not there
 * gives an empty or false result.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

const std::string& Component::name() const {
  // The name is returned by reference, so the empty one must outlive the call; a static does.
  static const std::string kNone;
  return gameObject_ ? gameObject_->name : kNone;
}

void Component::SetEnabled(bool on) { Engine::Get().SetEnabled(*this, on); }

bool Component::isActiveAndEnabled() const {
  return !IsDestroyed() && enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineRef Component::StartCoroutine(Routine routine, std::string routineName) {
  return Engine::Get().StartRoutine(*this, std::move(routine), std::move(routineName));
}

RoutineRef Component::StartCoroutine(std::string_view routineName, const Value& arg) {
  const OperationInfo* op = Type().FindOperation(routineName);
  // An operation can exist and still have no routine form, so both are checked before op->routine
  // is called.
  if (!op || !op->routine) {
    Log::Error("StartCoroutine: " + Type().name + " has no routine " + std::string(routineName));
    return {};
  }
  return Engine::Get().StartRoutine(*this, op->routine(*this, arg), std::string(routineName));
}

void Component::StopCoroutine(std::string_view routineName) { Engine::Get().StopRoutines(*this, routineName); }
void Component::StopCoroutine(RoutineRef ref) { Engine::Get().StopRoutine(ref.id); }
void Component::StopAllCoroutines() { Engine::Get().StopRoutines(*this, {}); }

void Component::Invoke(std::string_view op, float delay) { Engine::Get().ScheduleCall(*this, op, delay); }
void Component::CancelInvoke() { Engine::Get().CancelCalls(*this, {}); }
void Component::CancelInvoke(std::string_view op) { Engine::Get().CancelCalls(*this, op); }
bool Component::IsInvoking(std::string_view op) const { return Engine::Get().HasCall(*this, op); }

bool Component::CallOperation(std::string_view opName, const Value& arg) {
  const OperationInfo* op = Type().FindOperation(opName);
  if (!op) return false;
  // A refused argument is logged, while an unknown operation above returns false silently, so a
  // caller can try a name without filling the log.
  if (!op->call(*this, arg)) {
    Log::Error(Type().name + "." + std::string(opName) + ": cannot take the argument " + Describe(arg));
    return false;
  }
  return true;
}
