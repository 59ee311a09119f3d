// Network C, simulated: started with an SDK key (86 letters, digits or "_";
// others are refused), it loads rewarded videos and interstitials on request
// and reports what happens as event texts, sent as the message
// "onNetworkCEventReceived" with the text to the scene object the game named:
//   rewarded video: "LOADEDREWARDED", "LOADFAILED", "DISPLAYEDREWARDED", "VIDEOBEGAN",
//                   "VIDEOSTOPPED", "REWARDAPPROVEDINFO|<amount>|<currency>",
//                   "USERCLOSEDEARLY", "DISPLAYFAILEDREWARDED", "HIDDENREWARDED"
//   interstitial:   "LOADEDINTER", "LOADINTERFAILED", "DISPLAYEDINTER", "CLICKED", "HIDDENINTER"
//   banner:         "LOADEDBANNER", "LOADBANNERFAILED"
// Nothing is reloaded by the network itself.
#pragma once
#include <string>

namespace NetworkC {

// Banner position codes; any other value is pixels from the left (x) or top (y) edge.
inline constexpr int kCenter = -10000;
inline constexpr int kLeft = -20000;
inline constexpr int kRight = -30000;
inline constexpr int kTop = -40000;
inline constexpr int kBottom = -50000;

inline constexpr const char* kEventMessage = "onNetworkCEventReceived";

void setSdkKey(const std::string& key);
void initializeSdk();
bool isInitialized();
bool IsSdkKey(const std::string& key);

// The scene object (by name) that receives the event texts.
void setEventReceiver(const std::string& objectName);

void loadRewardedVideo();
bool isRewardedVideoReady();
void showRewardedVideo();

void preloadInterstitial();
bool hasPreloadedInterstitial();
void showInterstitial();

void showBanner(int x, int y);
void hideBanner();
bool isBannerShown();

// The reward the network's dashboard grants per video.
struct RewardInfo {
  std::string amount = "10";
  std::string currency = "Coins";
};
RewardInfo& reward();

void Reset();

}  // namespace NetworkC
