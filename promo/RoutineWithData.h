// A timed routine that hands back a value: the icon download tells its caller
// whether the icon was stored. The routine runs on its owner; the caller waits
// for `routine` and then reads result(), which stays empty when the routine
// ended without producing a value (for example when there was no connection).
#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Component.h"

namespace Pexwick {

template <class T>
class RoutineWithData {
 public:
  using Slot = std::shared_ptr<std::optional<T>>;

  // Starts target(slot) on owner; the target writes its value into the slot.
  RoutineWithData(Component& owner, const std::function<Routine(Slot)>& target)
      : result_(std::make_shared<std::optional<T>>()) {
    routine = owner.StartCoroutine(target(result_));
  }

  RoutineRef routine;
  const std::optional<T>& result() const { return *result_; }

 private:
  Slot result_;
};

}  // namespace Pexwick
