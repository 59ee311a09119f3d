// Web answers reach the game once a frame, on the main thread, before the
// interface events: a routine waiting for one resumes in the same frame.
#include "platform/core/EngineSystem.h"
#include "platform/net/Http.h"

namespace {
class HttpPumpSystem : public EngineSystem {
 public:
  void ReadInput() override { Http::Pump(); }
};
}  // namespace

SPINNER_ENGINE_SYSTEM(HttpPumpSystem, 5)
