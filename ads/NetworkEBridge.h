// Network E's start-up and event component. Starts network E (when
// "block_ad" reads true) with the application key and the one placement the
// game plays; a finished video pays only when it was started as a rewarded
// one and watched to the end.
#pragma once
#include <string>

#include "platform/ads/NetworkE.h"
#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"

class NetworkEBridge : public Component {
  SPINNER_COMPONENT(NetworkEBridge)

 public:
  SPINNER_CLASS_WIDE(std::string, key);
  SPINNER_CLASS_WIDE(std::string, networkEPlacementID);
  SPINNER_CLASS_WIDE(bool, rewardedAd, false);

  void onAdFinishedEvent(const std::string& placementId, NetworkE::AdFinishedResult result);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  int initializeHandler_ = 0, startedHandler_ = 0, finishedHandler_ = 0;
};
