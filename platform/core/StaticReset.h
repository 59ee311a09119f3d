// One way to put every class-wide value back to its process-start state, so
// that test cases in one process do not leak into each other. Each owner of
// class-wide state registers a reset function once.
#pragma once
#include <functional>

namespace StaticReset {

void Register(std::function<void()> reset);
void ResetAll();

}  // namespace StaticReset

// Declares a class-wide value inside a class with its process-start value,
// written once; the value registers its own reset to it, so no hand-written
// copy of the default can drift. An empty start value means the type's own
// empty value. A type with a comma needs an alias first.
//   SPINNER_CLASS_WIDE(int, totalCoins, 100);
//   SPINNER_CLASS_WIDE(Handle<Shop>, instance);
#define SPINNER_CLASS_WIDE(type, name, ...)                                   \
  static inline type name{__VA_ARGS__};                                       \
  static inline const bool name##ResetRegistered_ =                           \
      (::StaticReset::Register([] { name = decltype(name){__VA_ARGS__}; }), true)

// Registers a reset function from a source file's static initialisation.
#define SPINNER_STATIC_RESET(tag, body)                        \
  namespace {                                                   \
  const bool kStaticReset_##tag = (StaticReset::Register(body), true); \
  }
