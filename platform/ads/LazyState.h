// A simulated network's state, made on its first use, so that a network the
// game never calls costs nothing, and dropped by Drop, so that each test
// starts from a network that was never used. One per State type: each
// network keeps its own in its source file.
#pragma once
#include <memory>

template <class State>
class LazyState {
 public:
  static State& Get() {
    std::unique_ptr<State>& state = Slot();
    if (!state) state = std::make_unique<State>();
    return *state;
  }
  static void Drop() { Slot().reset(); }

 private:
  static std::unique_ptr<State>& Slot() {
    static std::unique_ptr<State> state;
    return state;
  }
};
