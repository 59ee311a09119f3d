// Advertising operations for binding to controls: network A's main-menu
// locations, network B's banner and interstitial, network C's interstitial
// and banner, network D's and E's videos, and the rewarded versions. The two
// indicator objects `simple` and `rewarded` show which kind is playing.
#pragma once
#include <string>

#include "platform/core/Component.h"

class ShowAds : public Component {
  SPINNER_COMPONENT(ShowAds)

 public:
  ObjectRef simple;    // shown while a plain advertisement plays
  ObjectRef rewarded;  // shown while a rewarded one plays
  // Network D's placement for rewarded videos.
  std::string rewardedPlacement = "rewardedVideo";

  void ShowNetworkAMainMenuStart();
  void ShowNetworkAMainMenuEnd();
  void ShowNetworkBBanner();
  void ShowNetworkBInterstitial();
  void HideNetworkBBanner();
  void DestroyNetworkBBanner();
  void ShowNetworkC();
  void ShowNetworkCBanner();
  void HideNetworkCBanner();
  void DestroyNetworkCBanner();
  void ShowNetworkD();
  void ShowNetworkE();
  void EnableRewarded();
  void EnableSimple();

  void ShowRewardedAd();
  void HandleShowResult(int result);
  void ShowNetworkDRewardedAd();
  void ShowNetworkCRewarded();
  void NetworkERewarded();

  void Start() override;

 private:
  void HideIndicators();
  void ShowNetworkA(const char* location);
  void ShowNetworkDRewarded();
};
