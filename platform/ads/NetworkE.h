// Network E, simulated: started with an application key and the placement ids
// the game will play; each placement has an advertisement available some time
// after start and again after every play. A play reports the started event
// and, when it closes, the finished event with whether it was watched to the
// end. The network cannot tell a rewarded play from any other: how it ends
// follows the run's rewarded outcome for every play.
#pragma once
#include <string>
#include <vector>

#include "platform/ads/AdEvent.h"

namespace NetworkE {

struct AdFinishedResult {
  bool isCompletedView = false;  // watched to the end
  bool wasClicked = false;
};

// An empty application key is refused: nothing becomes available.
void init(const std::string& appKey, const std::vector<std::string>& placementIds);
bool isInitialized();
bool isAdAvailable(const std::string& placementId);
void playAd(const std::string& placementId);

AdEvent<>& onInitializeEvent();
AdEvent<std::string>& onAdStartedEvent();
AdEvent<std::string, AdFinishedResult>& onAdFinishedEvent();

void Reset();

}  // namespace NetworkE
