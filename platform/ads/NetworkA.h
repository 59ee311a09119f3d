// Network A, simulated: interstitials, rewarded videos, the more-apps page and
// in-play advertisements, each cached and shown by a named location. The
// network starts itself from its settings (application id and signature) at
// first use; without them every cache fails with "SESSION_NOT_STARTED".
// Everything it does is told through its callbacks, on the main thread; before
// it displays anything it asks the should-display question, which every
// handler must answer yes. Failure reasons: "SESSION_NOT_STARTED",
// "INTERNET_UNAVAILABLE", "NO_AD_FOUND", "INVALID_LOCATION".
#pragma once
#include <string>

#include "platform/ads/AdEvent.h"

namespace NetworkA {

struct Settings {
  std::string appId;
  std::string appSignature;
  // The game's dashboard may ask the viewer to confirm before a click leaves the app.
  bool confirmClicks = false;
};
Settings& settings();

bool hasInterstitial(const std::string& location);
void cacheInterstitial(const std::string& location);
void showInterstitial(const std::string& location);

bool hasRewardedVideo(const std::string& location);
void cacheRewardedVideo(const std::string& location);
void showRewardedVideo(const std::string& location);

bool hasMoreApps(const std::string& location);
void cacheMoreApps(const std::string& location);
void showMoreApps(const std::string& location);

bool hasInPlay(const std::string& location);
void cacheInPlay(const std::string& location);

// The seven callbacks every kind of full-screen advertisement has.
struct KindCallbacks {
  AdEvent<std::string, std::string> didFailToLoad;  // location, error
  AdEvent<std::string> didDismiss;
  AdEvent<std::string> didClose;
  AdEvent<std::string> didClick;
  AdEvent<std::string> didCache;
  AdQuery<std::string> shouldDisplay;
  AdEvent<std::string> didDisplay;
};

struct Callbacks {
  KindCallbacks interstitial;
  KindCallbacks moreApps;
  KindCallbacks rewardedVideo;
  AdEvent<std::string, int> didCompleteRewardedVideo;  // location, reward
  AdEvent<std::string, std::string> didFailToRecordClick;
  AdEvent<std::string> didCacheInPlay;
  AdEvent<std::string, std::string> didFailToLoadInPlay;
  AdEvent<> didPauseClickForConfirmation;
};
Callbacks& callbacks();

// The reward the dashboard grants for a completed rewarded video.
inline constexpr int kRewardAmount = 10;

void Reset();

}  // namespace NetworkA
