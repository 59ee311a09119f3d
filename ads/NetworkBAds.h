// Network B's wrapper, the only way the game reaches network B. One component
// on a scene object of the first scene; its state is class-wide so that every
// later scene uses the same banner, interstitial and video. It starts itself
// when "block_ad" reads true; while it has not started, `networkBInstance` is
// empty and every operation does nothing (readiness answers false).
#pragma once
#include <memory>
#include <string>

#include "ads/LooseEnum.h"
#include "platform/ads/NetworkB.h"
#include "platform/core/Component.h"

enum class BannerPosition { Bottom, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class BannerSize { Banner, SmartBanner, MediumRectangle, IABBanner, Leaderboard };
SPINNER_LOOSE_ENUM(BannerPosition, "Bottom", "Top", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center")
SPINNER_LOOSE_ENUM(BannerSize, "Banner", "SmartBanner", "MediumRectangle", "IABBanner", "Leaderboard")

class NetworkBAds : public Component {
  SPINNER_COMPONENT(NetworkBAds)

 public:
  // The reward-based video's ad unit, set on the scene object.
  std::string rewardBasedAdUnit;

  static inline Handle<NetworkBAds> networkBInstance;
  static inline std::string bannerID;
  static inline std::string interstitialID;
  static inline BannerSize bannerSize = BannerSize::Banner;
  static inline BannerPosition bannerPosition = BannerPosition::Bottom;
  static inline NetworkB::AdSize adSize;
  static inline NetworkB::AdPosition adPosition = NetworkB::AdPosition::Bottom;
  static inline std::shared_ptr<NetworkB::BannerView> bannerView;
  static inline std::shared_ptr<NetworkB::InterstitialAd> interstitial;
  static inline NetworkB::RewardBasedVideoAd* rewardBasedVideo = nullptr;
  static inline std::string outputMessage;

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

  static void ResetToProcessStart();

  void Start() override;

 private:
  static void DeriveBannerShape();
  static void AttachVideoHandlers(NetworkB::RewardBasedVideoAd& video);
  static void HandleRewardBasedVideoRewarded(const NetworkB::Reward& reward);
  // The unit of the started wrapper, for the class-wide request.
  static inline std::string rewardUnit;
  static inline int videoHandlers[7] = {};
  static inline NetworkB::RewardBasedVideoAd* handledVideo = nullptr;
};
