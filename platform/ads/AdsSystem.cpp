// The simulated networks' part of the frame, right after input is read: the
// advertisement on screen takes the frame's input and counts down, then every
// network answer that is due is delivered, all on the main thread.
#include "platform/ads/AdClock.h"
#include "platform/ads/AdOverlay.h"
#include "platform/core/EngineSystem.h"

namespace {

class AdsSystem : public EngineSystem {
 public:
  void ReadInput() override {
    AdOverlay::Step();
    AdClock::Deliver();
  }
};

}  // namespace

SPINNER_ENGINE_SYSTEM(AdsSystem, 5)
