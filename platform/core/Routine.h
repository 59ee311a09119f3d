// Timed routines as C++20 coroutines. A routine runs its first step when it is
// started, then is resumed by the engine when what it waits for has come:
//   co_await WaitForSeconds{0.5f};      game time (stands still at time scale 0)
//   co_await WaitForSecondsRealtime{1}; unscaled time
//   co_await NextFrame{};               the next frame's routine pass
//   co_await EndOfFrame{};              after this frame is drawn
//   co_await WaitUntil{[&]{ return done; }};
//   co_await OtherRoutine();            runs it under the same owner and waits for it
//   co_await ref;                       waits for a routine started on its own (a RoutineRef)
// Routines belong to a component and stop when its object is switched off or destroyed.
// A routine awaited as `co_await OtherRoutine()` is part of the one awaiting it:
// stopping the outer one (by name, by handle or with all of them) stops it too,
// and an exception it lets out is thrown again at the `co_await`. A routine
// waited for through its RoutineRef runs on its own and keeps running.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/core/Coroutine.h"

class Component;

struct Wake {
  enum class Kind { Now, GameTime, RealTime, Frame, EndOfFrame, Until };
  Kind kind = Kind::Now;
  double until = 0;
  uint64_t frame = 0;
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    Wake wake;
    Component* owner = nullptr;
    uint64_t awaited = 0;   // the routine this one started with co_await and waits for
    std::exception_ptr error;  // what ended it, when an exception did
    // Where the routine awaiting this one picks up its exception; empty when
    // none does (started on its own, or the one awaiting it was stopped).
    std::shared_ptr<std::exception_ptr> errorForAwaiter;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // Kept for the scheduler, which hands it on or logs it: never thrown across a frame.
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Gives the coroutine to the scheduler, which then owns it.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine from another one starts it and waits for its end.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(Handle parent);
  void await_resume() const;

 private:
  Handle handle_;
  std::shared_ptr<std::exception_ptr> childError_;
};

// A started routine, by id; reads as finished once it has ended or was stopped.
struct RoutineRef {
  uint64_t id = 0;
  bool IsRunning() const;
  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
