// Network B, simulated: banners, interstitials and one shared reward-based
// video, each made for an ad-unit id and loaded with a request. Ad-unit ids
// have the network's form, "nb-app-pub-" then 16 digits, "/", 10 digits;
// others are refused with a failed load. Events arrive on the main thread.
#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdSlot.h"
#include "platform/core/Math.h"

class AdBanner;

namespace NetworkB {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A standard banner size in pixels; a smart banner is as wide as the screen
// and as high as the network finds fitting for the screen's height.
struct AdSize {
  int width = 320;
  int height = 50;
  bool smart = false;

  static AdSize Banner() { return {320, 50, false}; }
  static AdSize SmartBanner() { return {0, 0, true}; }
  static AdSize MediumRectangle() { return {300, 250, false}; }
  static AdSize IABBanner() { return {468, 60, false}; }
  static AdSize Leaderboard() { return {728, 90, false}; }
  // The size drawn on the current screen.
  Vec2 Pixels() const;
};

// What a load asks for; this game asks for no targeting.
class AdRequest {
 public:
  class Builder {
   public:
    AdRequest Build() const { return AdRequest(); }
  };
};

struct Reward {
  std::string Type;
  double Amount = 0;
};

// Whether `id` has the network's ad-unit form.
bool IsAdUnitId(const std::string& id);

class BannerView {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  // Loads and, once loaded, shows the banner.
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  bool isShown() const;
  bool isDestroyed() const { return destroyed_; }

  AdEvent<> OnAdLoaded;
  AdEvent<std::string> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;

 private:
  void Clicked();
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  AdSlot slot_{'B'};
  std::unique_ptr<AdBanner> banner_;
  bool hidden_ = false;
  bool destroyed_ = false;
};

// Made with std::make_shared, the network keeps it alive while it is on
// screen, so its closing events arrive even after the game dropped it.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  explicit InterstitialAd(std::string adUnitId);
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return slot_.IsReady(); }
  void Show();
  void Destroy();

  AdEvent<> OnAdLoaded;
  AdEvent<std::string> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;

 private:
  std::string adUnitId_;
  AdSlot slot_{'B'};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The network's one reward-based video, shared by the whole game.
class RewardBasedVideoAd {
 public:
  static RewardBasedVideoAd& Instance();

  void LoadAd(const AdRequest& request, const std::string& adUnitId);
  bool IsLoaded() const { return slot_.IsReady(); }
  void Show();

  AdEvent<> OnAdLoaded;
  AdEvent<std::string> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdStarted;
  AdEvent<Reward> OnAdRewarded;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;

  // The network's reward for a watched video, as set on its dashboard.
  Reward reward{"coins", 10};

  static void Reset();

 private:
  RewardBasedVideoAd() = default;
  AdSlot slot_{'B'};
};

}  // namespace NetworkB
