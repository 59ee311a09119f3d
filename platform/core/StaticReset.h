// One way to put every class-wide value back to its process-start state, so
// that test cases in one process do not leak into each other. Each owner of
// class-wide state registers a reset function once.
#pragma once
#include <functional>

namespace StaticReset {

void Register(std::function<void()> reset);
void ResetAll();

}  // namespace StaticReset

// Registers a reset function from a source file's static initialisation.
#define SPINNER_STATIC_RESET(tag, body)                        \
  namespace {                                                   \
  const bool kStaticReset_##tag = (StaticReset::Register(body), true); \
  }
