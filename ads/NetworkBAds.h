// Network B's wrapper, the only way the game reaches network B. One component
// on a scene object of the first scene; its state is class-wide so that every
// later scene uses the same banner, interstitial and video. It starts itself
// when "block_ad" reads true; while it has not started, `networkBInstance` is
// empty and every operation does nothing (readiness answers false).
#pragma once
#include <array>
#include <memory>
#include <string>

#include "ads/LooseEnum.h"
#include "platform/ads/NetworkB.h"
#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"

enum class BannerPosition { Bottom, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class BannerSize { Banner, SmartBanner, MediumRectangle, IABBanner, Leaderboard };
SPINNER_LOOSE_ENUM(BannerPosition, "Bottom", "Top", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center")
SPINNER_LOOSE_ENUM(BannerSize, "Banner", "SmartBanner", "MediumRectangle", "IABBanner", "Leaderboard")

class NetworkBAds : public Component {
  SPINNER_COMPONENT(NetworkBAds)

 public:
  // The reward-based video's ad unit, set on the scene object.
  std::string rewardBasedAdUnit;

  SPINNER_CLASS_WIDE(Handle<NetworkBAds>, networkBInstance);
  SPINNER_CLASS_WIDE(std::string, bannerID);
  SPINNER_CLASS_WIDE(std::string, interstitialID);
  SPINNER_CLASS_WIDE(BannerSize, bannerSize, BannerSize::Banner);
  SPINNER_CLASS_WIDE(BannerPosition, bannerPosition, BannerPosition::Bottom);
  SPINNER_CLASS_WIDE(NetworkB::AdSize, adSize);
  SPINNER_CLASS_WIDE(NetworkB::AdPosition, adPosition, NetworkB::AdPosition::Bottom);
  SPINNER_CLASS_WIDE(std::shared_ptr<NetworkB::BannerView>, bannerView);
  SPINNER_CLASS_WIDE(std::shared_ptr<NetworkB::InterstitialAd>, interstitial);
  SPINNER_CLASS_WIDE(NetworkB::RewardBasedVideoAd*, rewardBasedVideo, nullptr);
  SPINNER_CLASS_WIDE(std::string, outputMessage);

  static bool started() { return static_cast<bool>(networkBInstance); }

  static void RequestBanner();
  static void HideBanner();
  static void DestroyBanner();
  static void RequestInterstitial();
  static bool IsInterstitialReady();
  static void ShowInterstitial();
  static void RequestRewardBasedVideo();
  static void ShowRewardedAds();
  static bool HasRewardedAvaiable();
  static NetworkB::AdRequest createAdRequest();


  void Start() override;

 private:
  static void DeriveBannerShape();
  static void AttachVideoHandlers(NetworkB::RewardBasedVideoAd& video);
  static void HandleRewardBasedVideoRewarded(const NetworkB::Reward& reward);
  // The unit of the started wrapper, for the class-wide request.
  SPINNER_CLASS_WIDE(std::string, rewardUnit);
  // The ids of the seven handlers attached to the started video, one per event.
  using VideoHandlerIds = std::array<int, 7>;
  SPINNER_CLASS_WIDE(VideoHandlerIds, videoHandlers);
  SPINNER_CLASS_WIDE(NetworkB::RewardBasedVideoAd*, handledVideo, nullptr);
};
